#pragma once

#include <QSize>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QWidget;

namespace dorvane {

/// Moves a window to the middle of the screen it is shown on.
void centreOnScreen(QWidget &window);

/// Fixes a laid-out window at the size of its design, grown where its layout needs more room
/// for the desktop's font: nothing overlaps or is cut at a larger font.
void fixDesignSize(QWidget &window, QSize design);

/// A push button with its control name that Enter does not press unless it is the default.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption);

/// Drop-down k of a row of field lists (`Combo1`(k)): the entries (Windows-1252), entry chosen
/// shown (the first when chosen is out of range), wide enough for a field name.
QComboBox *fieldChoiceList(QWidget *parent, std::size_t k, const std::vector<std::string> &entries,
                           int chosen);

} // namespace dorvane
