/*
 * Keeps scripted answers and recorded calls in shared members, so a test queues answers first,
 * runs the code, then reads the record.
 */
#include "ScriptedPlatform.h"

#include "MessageBoxes.h"

#include <algorithm>
#include <cmath>

namespace dorvane::testing {

std::vector<std::string> ScriptedPlatform::messageTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(m_messages.size());
    for (const Message &message : m_messages)
        texts.push_back(message.text);
    return texts;
}

void ScriptedPlatform::clearRecord()
{
    // Queued answers, busy counters and help requests survive this.
    m_messages.clear();
    m_beeps = 0;
}

MessageAnswer ScriptedPlatform::showMessage(const Message &message)
{
    m_messages.push_back(message);
    if (!m_answers.empty()) {
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    const auto answers = answersOf(message.buttons);
    // Default buttons count from 1: with three answers, 2 picks answers[1], while 0 or 4 falls
    // back to answers[0].
    const bool inRange =
        message.defaultButton >= 1 && message.defaultButton <= static_cast<int>(answers.size());
    return answers[inRange ? static_cast<std::size_t>(message.defaultButton - 1) : 0];
}

void ScriptedPlatform::setBusy(bool busy)
{
    ++m_busyCalls;
    // An unmatched false still counts as a call, but the depth stays at zero.
    if (busy)
        ++m_busyDepth;
    else if (m_busyDepth > 0)
        --m_busyDepth;
}

bool ScriptedPlatform::isScalableTextFont(const std::string &family)
{
    return std::find(symbolFonts.begin(), symbolFonts.end(), family) == symbolFonts.end();
}

float ScriptedPlatform::realFontSize(const std::string &, float points)
{
    // For example, 10.3 becomes 41.2, rounds to 41 and returns 10.25.
    return std::round(points * 4.0f) / 4.0f;
}

} // namespace dorvane::testing
