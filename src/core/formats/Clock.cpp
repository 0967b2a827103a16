/*
 * Tells the local date and time, from the system clock unless a ScopedClock has fixed a moment on
 * the calling thread.
 */
#include "formats/Formats.h"

#include <ctime>
#include <optional>

namespace dorvane {

namespace {

thread_local std::optional<LocalTime> fixedClock;

} // namespace

LocalTime localNow()
{
    if (fixedClock)
        return *fixedClock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return LocalTime{Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour,
                     local.tm_min};
}

Date today()
{
    return localNow().date;
}

ScopedClock::ScopedClock(LocalTime moment)
    : m_previous(fixedClock)
{
    fixedClock = moment;
}

// Nested clocks must end in reverse order, or an outer moment is put back too early.
ScopedClock::~ScopedClock()
{
    fixedClock = m_previous;
}

} // namespace dorvane
