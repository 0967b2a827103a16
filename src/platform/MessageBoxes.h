#pragma once

#include "common/Message.h"

#include <QMessageBox>

#include <memory>
#include <vector>

namespace dorvane {

/// The answers a message box offers, in the order of its buttons.
std::vector<MessageAnswer> answersOf(MessageButtons buttons);

/// A message box for a message, built but not shown: icon, buttons in their order, the
/// preselected button (1-based; out of range gives the first), the title exactly as given and
/// the text as plain text.
std::unique_ptr<QMessageBox> buildMessageBox(const Message &message, QWidget *parent = nullptr);

/// The answer a message box was closed with; a box closed without a button gives the answer
/// of its escape button.
MessageAnswer answerOf(const QMessageBox &box);

} // namespace dorvane
