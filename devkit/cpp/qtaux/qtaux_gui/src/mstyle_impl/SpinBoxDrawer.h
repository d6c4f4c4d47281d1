#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Spin boxes: a flat field with hover-lit step buttons behind a separator line.
class SpinBoxDrawer : public StyleDrawer
{
public:
    explicit SpinBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
