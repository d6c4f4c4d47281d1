#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Group boxes: the platform's box with the palette's text colour, framed in the kit's lines.
class GroupBoxDrawer : public StyleDrawer
{
public:
    explicit GroupBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
