/*
 * Turns a message into a ready but unshown QMessageBox and, once that box has closed, turns its
 * button back into a MessageAnswer. The list from answersOf drives the building: it decides which
 * buttons appear, which one is preselected and which one Escape stands for. answerOf reads the
 * escape button that buildMessageBox set, so the two belong together.
 */
#include "MessageBoxes.h"

#include "Translations.h"

#include <QAbstractButton>
#include <QPushButton>

namespace dorvane {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Stop: return QMessageBox::Critical;
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to the type.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButtonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// The button a box closed by Escape or its close button stands for: Cancel where there is
// one, else the last button (No of Yes/No, OK of a notice).
MessageAnswer escapeAnswerOf(MessageButtons buttons)
{
    const auto answers = answersOf(buttons);
    for (const MessageAnswer answer : answers) {
        if (answer == MessageAnswer::Cancel)
            return answer;
    }
    // back() needs a non-empty list; answersOf gives at least one answer even for an unknown
    // value.
    return answers.back();
}

} // namespace

// The order matters: defaultButton counts along this list, and without a Cancel its last entry is
// the Escape answer.
std::vector<MessageAnswer> answersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return {MessageAnswer::Ok};
    case MessageButtons::OkCancel: return {MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo: return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    case MessageButtons::RetryCancel: return {MessageAnswer::Retry, MessageAnswer::Cancel};
    }
    return {MessageAnswer::Ok};
}

std::unique_ptr<QMessageBox> buildMessageBox(const Message &message, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(iconOf(message.icon));
    // Messages quote user text such as "<<Condition>>"; it must never be read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(translatedMessageText(message));
    box->setWindowTitle(translatedMessageTitle(message));

    const auto answers = answersOf(message.buttons);
    QMessageBox::StandardButtons standard;
    // The flags carry no order; Qt lays the buttons out by role and platform, so defaultButton may
    // not match the position on screen.
    for (const MessageAnswer answer : answers)
        standard |= standardButtonOf(answer);
    box->setStandardButtons(standard);

    // For YesNoCancel, 3 gives index 2, Cancel; 0 or 4 falls back to index 0, Yes.
    const bool defaultInRange =
        message.defaultButton >= 1 && message.defaultButton <= static_cast<int>(answers.size());
    const MessageAnswer preselected =
        answers[defaultInRange ? static_cast<std::size_t>(message.defaultButton - 1) : 0];
    // Both setters look the button up in the box, so they must follow setStandardButtons.
    box->setDefaultButton(standardButtonOf(preselected));
    box->setEscapeButton(standardButtonOf(escapeAnswerOf(message.buttons)));
    return box;
}

MessageAnswer answerOf(const QMessageBox &box)
{
    const QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        clicked = box.escapeButton();
    // The cast only satisfies Qt's non-const parameter; a null button gives NoButton and so ends
    // as Ok.
    switch (box.standardButton(const_cast<QAbstractButton *>(clicked))) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    default: return MessageAnswer::Ok;
    }
}

} // namespace dorvane
