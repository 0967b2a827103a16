#include "RecordScrollerStyle.h"

#include <QStyleOptionSlider>

namespace dorvane {

QRect RecordScrollerStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                          SubControl part, const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !slider)
        return QProxyStyle::subControlRect(control, option, part, widget);
    // Without a page step the thumb takes the style's smallest size; the page step still
    // decides how far a click into the track moves.
    QStyleOptionSlider fixed = *slider;
    fixed.pageStep = 0;
    return QProxyStyle::subControlRect(control, &fixed, part, widget);
}

} // namespace dorvane
