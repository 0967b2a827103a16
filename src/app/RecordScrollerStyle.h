#pragma once

#include <QProxyStyle>

namespace dorvane {

/// The record scroller's look: its thumb keeps one size however few records there are. Qt
/// sizes a thumb by the page step, and the scroller's large change of 15 records would make
/// it fill the track of a short document.
class RecordScrollerStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
};

} // namespace dorvane
