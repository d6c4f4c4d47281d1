/*
 * Paints the radio button indicator, both beside a label and in the check column of a menu, while
 * the base class handles the layout of the whole control.
 */
#include "RadioButtonDrawer.h"

#include "MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

RadioButtonDrawer::RadioButtonDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : ToggleButtonDrawer(baseStyle, std::move(scalerFor), QStyle::CE_RadioButton, QStyle::PE_IndicatorRadioButton,
                         QStyle::CE_RadioButtonLabel)
{
}

void RadioButtonDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const MPalette &colours = palette(widget);
    const double pixel = 1.0 / painter->device()->devicePixelRatio();
    // The inset leaves room for the outline, whose stroke reaches half its width beyond the
    // ellipse.
    const QRectF circle = QRectF(option->rect).adjusted(pixel, pixel, -pixel, -pixel);
    // Inside a menu the ring and hover tint are left out, so an unchecked item shows nothing.
    if (!inMenu(widget)) {
        painter->setPen(QPen(colours.frameLine(), pixel));
        painter->setBrush(colours.background(0));
        painter->drawEllipse(circle);
        if (option->state & QStyle::State_MouseOver) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colours.accentTranslucent());
            painter->drawEllipse(circle);
        }
    }
    if (!(option->state & QStyle::State_On))
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(markColour(option, widget));
    // A quarter off each side halves the circle: a 14 pixel box at ratio 1 gives a circle of 12
    // and a dot of 6.
    const double dx = circle.width() / 4;
    const double dy = circle.height() / 4;
    painter->drawEllipse(circle.adjusted(dx, dy, -dx, -dy));
}

} // namespace mstyle_impl
