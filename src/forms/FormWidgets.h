#pragma once

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QWidget;

namespace dorvane {

/// Moves a window to the middle of the screen it is shown on.
void centreOnScreen(QWidget &window);

/// A push button with its control name that Enter does not press unless it is the default.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption);

/// Drop-down k of a row of field lists (`Combo1`(k)): the entries (Windows-1252), entry chosen
/// shown (the first when chosen is out of range), wide enough for a field name.
QComboBox *fieldChoiceList(QWidget *parent, std::size_t k, const std::vector<std::string> &entries,
                           int chosen);

} // namespace dorvane
