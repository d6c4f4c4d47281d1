#pragma once

#include "mstyle_impl/ToggleButtonDrawer.h"

namespace mstyle_impl {

// Check boxes: a flat box framed like a field, with the kit's tick when checked.
class CheckBoxDrawer : public ToggleButtonDrawer
{
public:
    explicit CheckBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
