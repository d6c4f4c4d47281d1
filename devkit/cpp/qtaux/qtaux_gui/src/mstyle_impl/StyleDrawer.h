#pragma once

#include "DpiScaler.h"

#include <QSet>
#include <QStyle>

#include <functional>

class MPalette;

namespace mstyle_impl {

// The scaler the style measures a widget's design pixels with; tests put a fixed DPI in its place.
using ScalerFor = std::function<DpiScaler(const QWidget *)>;
DpiScaler widgetScaler(const QWidget *widget);

// Paints one kind of widget for the style: it registers the elements it draws, and the style routes each
// request to the first drawer that registered it.
class StyleDrawer
{
public:
    explicit StyleDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);
    virtual ~StyleDrawer();

    virtual void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const;
    virtual void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const;
    virtual void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const;

    bool drawsComplexControl(QStyle::ComplexControl control) const { return m_complexControls.contains(control); }
    bool drawsControl(QStyle::ControlElement element) const { return m_controlElements.contains(element); }
    bool drawsPrimitive(QStyle::PrimitiveElement element) const { return m_primitiveElements.contains(element); }

protected:
    void addComplexControl(QStyle::ComplexControl control) { m_complexControls.insert(control); }
    void addControlElement(QStyle::ControlElement element) { m_controlElements.insert(element); }
    void addPrimitiveElement(QStyle::PrimitiveElement element) { m_primitiveElements.insert(element); }

    // The platform look, and the complete style to call back into.
    QStyle *baseStyle() const { return m_baseStyle; }
    const QStyle *style() const { return m_baseStyle->proxy(); }

    DpiScaler scaler(const QWidget *widget) const { return m_scalerFor(widget); }
    static const MPalette &palette(const QWidget *widget);
    // The palette's Base colour, from group Active for an enabled state and Disabled otherwise.
    static QColor stateBase(const QStyleOption *option, const QWidget *widget);

private:
    QStyle *m_baseStyle;
    ScalerFor m_scalerFor;
    QSet<QStyle::ComplexControl> m_complexControls;
    QSet<QStyle::ControlElement> m_controlElements;
    QSet<QStyle::PrimitiveElement> m_primitiveElements;
};

} // namespace mstyle_impl
