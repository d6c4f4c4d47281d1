#pragma once

#include <QSet>
#include <QStyle>

namespace mstyle_impl {

// Paints one kind of widget for the style: it registers the elements it draws, and the style routes each
// request to the first drawer that registered it.
class StyleDrawer
{
public:
    explicit StyleDrawer(QStyle *baseStyle);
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

private:
    QStyle *m_baseStyle;
    QSet<QStyle::ComplexControl> m_complexControls;
    QSet<QStyle::ControlElement> m_controlElements;
    QSet<QStyle::PrimitiveElement> m_primitiveElements;
};

} // namespace mstyle_impl
