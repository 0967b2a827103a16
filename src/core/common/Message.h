#pragma once

#include <string>
#include <string_view>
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
    /// The translation key of a text with names or numbers in it: the text with %1, %2, ...
    /// where args go ("Condition %1 Requires a search string!"). Empty when the text itself is
    /// the key.
    std::string key;
    std::vector<std::string> args;

    bool operator==(const Message &) const = default;
};

/// The key with the arguments put in for %1 to %9 ("Condition %1 Requires ..." with "2").
std::string withArguments(std::string_view key, const std::vector<std::string> &args);

/// The message with a translation key: its English text is the key with the arguments put in.
inline Message keyed(Message message, std::string key, std::vector<std::string> args)
{
    message.text = withArguments(key, args);
    message.key = std::move(key);
    message.args = std::move(args);
    return message;
}

/// A notice or error: exclamation icon, OK, and the title ("Dorvane" unless given).
inline Message notice(std::string text, std::string title = "Dorvane")
{
    return Message{
        std::move(text), MessageIcon::Exclamation, MessageButtons::Ok, 1, std::move(title), {}, {}};
}

/// A question with the given buttons, preselected button and title.
inline Message question(std::string text, MessageButtons buttons, int defaultButton,
                        std::string title = "Dorvane")
{
    return Message{
        std::move(text), MessageIcon::Question, buttons, defaultButton, std::move(title), {}, {}};
}

} // namespace dorvane

namespace dorvane {

/// A notice whose text has names or numbers in it, as keyed() makes it.
inline Message keyedNotice(std::string key, std::vector<std::string> args,
                           std::string title = "Dorvane")
{
    return keyed(notice("", std::move(title)), std::move(key), std::move(args));
}

/// A question whose text has names or numbers in it, as keyed() makes it.
inline Message keyedQuestion(std::string key, std::vector<std::string> args, MessageButtons buttons,
                             int defaultButton, std::string title = "Dorvane")
{
    return keyed(question("", buttons, defaultButton, std::move(title)), std::move(key),
                 std::move(args));
}

} // namespace dorvane
