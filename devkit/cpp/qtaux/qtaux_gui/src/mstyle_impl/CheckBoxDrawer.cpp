/*
 * Draws the check box indicator for the style, while ToggleButtonDrawer is given the control and
 * label elements that go with it. The background and frame come first and the tick, recoloured for
 * the current state, goes on top.
 */
#include "CheckBoxDrawer.h"

#include "HslImageAdjuster.h"
#include "MPalette.h"
#include "mstyle_impl/CheckMark.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace mstyle_impl {

CheckBoxDrawer::CheckBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : ToggleButtonDrawer(baseStyle, std::move(scalerFor), QStyle::CE_CheckBox, QStyle::PE_IndicatorCheckBox,
                         QStyle::CE_CheckBoxLabel)
{
}

void CheckBoxDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    const QRect &rect = option->rect;
    // Inside a menu only the tick is drawn, without background or frame.
    if (!inMenu(widget)) {
        const bool hovered = (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
        painter->fillRect(rect, hovered ? palette(widget).accentTranslucent() : stateBase(option, widget));
        painter->save();
        painter->setViewport(rect);
        style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
        painter->restore();
    }
    if (!(option->state & QStyle::State_On))
        return;
    const double ratio = scaler(widget).devicePixelRatio();
    // The tick is rendered in device pixels to stay sharp: a side of 13 at ratio 1.5 is 19.5,
    // rounded to 20.
    const QSize pixels(int(std::round(rect.width() * ratio)), int(std::round(rect.height() * ratio)));
    QImage mark = HslImageAdjuster(0, 0, 0, markColour(option, widget))
                      .adjusted(checkMark().toImage(pixels, Qt::IgnoreAspectRatio));
    // Makes the image count as its logical size again, so that it fits the rect when drawn.
    mark.setDevicePixelRatio(ratio);
    painter->drawImage(rect.topLeft(), mark);
}

} // namespace mstyle_impl
