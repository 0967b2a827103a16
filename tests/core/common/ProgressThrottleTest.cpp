/*
 * Drives a ProgressThrottle with a clock that the test moves on by hand, so the results do not
 * depend on real time.
 */
#include "common/Progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace dorvane {
namespace {

using namespace std::chrono_literals;

TEST(ProgressThrottle, ShowsTheFirstStepAndThenAtMostOncePerInterval)
{
    std::chrono::steady_clock::time_point now{};
    std::vector<int> shown;
    ProgressThrottle throttle([&](int done, int) { shown.push_back(done); }, 50ms,
                              [&] { return now; });
    // A step every 10 ms for a quarter of a second.
    for (int step = 1; step <= 25; ++step) {
        throttle(step, 25);
        now += 10ms;
    }
    // Step 1 falls at 0 ms, step 6 at 50 ms: a full interval is enough. Step 25, at 240 ms, is not
    // shown, so the last step gets no exception.
    EXPECT_EQ(shown, (std::vector<int>{1, 6, 11, 16, 21}));
}

// 80 ms between steps is longer than the 50 ms interval, so nothing is held back.
TEST(ProgressThrottle, SlowStepsAreEachShown)
{
    std::chrono::steady_clock::time_point now{};
    std::vector<int> shown;
    ProgressThrottle throttle([&](int done, int) { shown.push_back(done); }, 50ms,
                              [&] { return now; });
    for (int step = 1; step <= 3; ++step) {
        throttle(step, 3);
        now += 80ms;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace dorvane
