#pragma once

#include <string>
#include <vector>

namespace dorvane {

/// Icon of a message box.
enum class MessageIcon {
    None,
    Exclamation, ///< notices and errors
    Question,    ///< questions
    Information,
    Stop,
};

/// The buttons a message box offers.
enum class MessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
};

/// The button a message box was closed with.
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

/// A message or question of the program, as data: the core returns these and the caller shows
/// them through the platform layer and hands the answer back.
struct Message
{
    std::string text;
    MessageIcon icon = MessageIcon::Exclamation;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 1; ///< 1-based position of the preselected button
    std::string title = "Dorvane";

    bool operator==(const Message &) const = default;
};

/// A notice or error: exclamation icon, OK, title "Dorvane".
inline Message notice(std::string text)
{
    return Message{std::move(text), MessageIcon::Exclamation, MessageButtons::Ok, 1, "Dorvane"};
}

/// A question with the given buttons, preselected button and title.
inline Message question(std::string text, MessageButtons buttons, int defaultButton,
                        std::string title = "Dorvane")
{
    return Message{std::move(text), MessageIcon::Question, buttons, defaultButton,
                   std::move(title)};
}

} // namespace dorvane
