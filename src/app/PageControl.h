#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>

namespace dorvane {

/// A control laid on the page, hidden until shown, named as element i of its array of
/// controls ("PicPrompts(3)", "FldText(1)").
template<typename Widget>
Widget *makePageControl(QWidget *page, const QString &arrayName, std::size_t i)
{
    auto *control = new Widget(page);
    control->setObjectName(QStringLiteral("%1(%2)").arg(arrayName).arg(i));
    control->hide();
    return control;
}

} // namespace dorvane
