/*
 * Gives dialogs their shared grey and bold look and converts twips, 1440 to the inch, into pixels
 * for their geometry.
 */
#include "TwipsForm.h"

#include "layout/Units.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace dorvane {

QColor formGrey()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

void applyFormLook(QWidget &form)
{
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, formGrey());
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    QFont dialogFont(QStringLiteral("MS Sans Serif"));
    dialogFont.setPointSizeF(8.25);
    dialogFont.setBold(true);
    form.setFont(dialogFont);
}

int formPixels(const QWidget &widget, int twips)
{
    const double dpi = widget.logicalDpiX() > 0 ? widget.logicalDpiX() : STANDARD_DPI;
    return roundedPixels(twips, dpi);
}

// Each value is rounded on its own, so adjoining widgets can differ by a pixel; heights use the
// horizontal resolution too.
void placeInTwips(const QWidget &form, QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(formPixels(form, left), formPixels(form, top), formPixels(form, width),
                        formPixels(form, height));
}

} // namespace dorvane
