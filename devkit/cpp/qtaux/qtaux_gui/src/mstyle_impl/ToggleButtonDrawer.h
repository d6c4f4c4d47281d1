#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// The layout check boxes and radio buttons share: a 14-pixel indicator at the left, the label after it.
class ToggleButtonDrawer : public StyleDrawer
{
public:
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

protected:
    ToggleButtonDrawer(QStyle *baseStyle, ScalerFor scalerFor, QStyle::ControlElement control,
                       QStyle::PrimitiveElement indicator, QStyle::ControlElement label);

    // The mark or dot of a checked indicator: highlighted text when selected, else text level 0 or 2.
    static QColor markColour(const QStyleOption *option, const QWidget *widget);
    // Menus draw their own rows, so their indicators show only the mark or the dot.
    static bool inMenu(const QWidget *widget);

private:
    QStyle::PrimitiveElement m_indicator;
    QStyle::ControlElement m_label;
};

} // namespace mstyle_impl
