#pragma once

#include "mstyle_impl/ToggleButtonDrawer.h"

namespace mstyle_impl {

// Radio buttons: a thin circle with a dot on its inner half when checked.
class RadioButtonDrawer : public ToggleButtonDrawer
{
public:
    explicit RadioButtonDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
