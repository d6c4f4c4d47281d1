#include "StyleDrawer.h"

namespace mstyle_impl {

StyleDrawer::StyleDrawer(QStyle *baseStyle)
    : m_baseStyle(baseStyle)
{
}

StyleDrawer::~StyleDrawer() = default;

void StyleDrawer::drawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *,
                                     const QWidget *) const
{
}

void StyleDrawer::drawControl(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
}

void StyleDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const
{
}

} // namespace mstyle_impl
