#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Push buttons keep the platform look; the style only paints them antialiased.
class PushButtonDrawer : public StyleDrawer
{
public:
    explicit PushButtonDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
