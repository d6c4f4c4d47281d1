#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Sliders: a rounded groove filled in blue up to a round white handle, with optional tick marks.
class SliderDrawer : public StyleDrawer
{
public:
    explicit SliderDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};

} // namespace mstyle_impl
