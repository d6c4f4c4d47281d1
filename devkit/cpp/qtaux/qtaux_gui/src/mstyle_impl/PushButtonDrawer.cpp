#include "PushButtonDrawer.h"

namespace mstyle_impl {

PushButtonDrawer::PushButtonDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addControlElement(QStyle::CE_PushButton);
}

void PushButtonDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    baseStyle()->drawControl(element, option, painter, widget);
}

} // namespace mstyle_impl
