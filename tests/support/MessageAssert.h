#pragma once

#include "common/Message.h"

#include <gtest/gtest.h>

#include <optional>

namespace dorvane::testing {

/// Asserts that a rule produced exactly this message text (and an exclamation notice unless
/// another icon is given).
inline ::testing::AssertionResult isMessage(const std::optional<Message> &actual,
                                            const std::string &text,
                                            MessageIcon icon = MessageIcon::Exclamation)
{
    if (!actual)
        return ::testing::AssertionFailure() << "no message, expected \"" << text << "\"";
    if (actual->text != text)
        return ::testing::AssertionFailure()
               << "message \"" << actual->text << "\", expected \"" << text << "\"";
    if (actual->icon != icon)
        return ::testing::AssertionFailure() << "message \"" << text << "\" has another icon";
    return ::testing::AssertionSuccess();
}

} // namespace dorvane::testing
