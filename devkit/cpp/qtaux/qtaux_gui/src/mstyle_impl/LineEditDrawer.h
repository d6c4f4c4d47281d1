#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Line edits: the widget's own Base colour inside the kit's frame.
class LineEditDrawer : public StyleDrawer
{
public:
    explicit LineEditDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
