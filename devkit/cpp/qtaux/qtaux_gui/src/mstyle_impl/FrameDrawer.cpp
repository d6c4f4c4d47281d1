/*
 * Draws PE_Frame as plain lines, taking their colour from the widget's palette according to focus
 * and editability.
 */
#include "FrameDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"

#include <QStyleOption>

namespace mstyle_impl {

FrameDrawer::FrameDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addPrimitiveElement(QStyle::PE_Frame);
}

void FrameDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    // Both bits are tested, so a read-only widget keeps the plain line colour even when it has
    // focus.
    const bool focused = (option->state & QStyle::State_HasFocus) && !(option->state & QStyle::State_ReadOnly);
    const MPalette &colours = palette(widget);
    drawFrame(focused ? colours.accentTranslucent() : colours.frameLine(), painter);
}

} // namespace mstyle_impl
