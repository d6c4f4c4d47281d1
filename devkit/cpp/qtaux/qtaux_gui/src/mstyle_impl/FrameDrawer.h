#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Frames: one device pixel of frame line, lit in the accent while focused and editable.
class FrameDrawer : public StyleDrawer
{
public:
    explicit FrameDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
