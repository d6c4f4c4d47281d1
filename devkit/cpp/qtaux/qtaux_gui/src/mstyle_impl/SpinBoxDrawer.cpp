/*
 * Paints spin boxes from the field background up: base fill, optional frame, two step buttons and
 * a line separating them from the text. Sub-control positions come from the base style, while
 * frame and button symbols are requested from the complete style. The arrow requests can thus
 * return to this class, whereas the plus and minus symbols are not registered here.
 */
#include "SpinBoxDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"
#include "mstyle_impl/ShapePainting.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

SpinBoxDrawer::SpinBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addComplexControl(QStyle::CC_SpinBox);
    addPrimitiveElement(QStyle::PE_IndicatorSpinUp);
    addPrimitiveElement(QStyle::PE_IndicatorSpinDown);
}

void SpinBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin) {
        baseStyle()->drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->fillRect(spin->rect, stateBase(spin, widget));
    if (spin->frame) {
        painter->save();
        // The viewport changes how all later coordinates are mapped, so the change must be undone
        // before the buttons are drawn.
        painter->setViewport(baseStyle()->subControlRect(control, spin, QStyle::SC_SpinBoxFrame, widget));
        style()->drawPrimitive(QStyle::PE_Frame, spin, painter, widget);
        painter->restore();
    }
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const bool plusMinus = spin->buttonSymbols == QAbstractSpinBox::PlusMinus;
    const QRect up = baseStyle()->subControlRect(control, spin, QStyle::SC_SpinBoxUp, widget);
    const QRect down = baseStyle()->subControlRect(control, spin, QStyle::SC_SpinBoxDown, widget);
    // One copy serves both buttons in turn; only its rectangle changes, telling the primitive
    // which button to paint.
    QStyleOptionSpinBox copy(*spin);
    copy.rect = up;
    style()->drawPrimitive(plusMinus ? QStyle::PE_IndicatorSpinPlus : QStyle::PE_IndicatorSpinUp, &copy, painter,
                           widget);
    copy.rect = down;
    style()->drawPrimitive(plusMinus ? QStyle::PE_IndicatorSpinMinus : QStyle::PE_IndicatorSpinDown, &copy, painter,
                           widget);
    painter->save();
    // Spans the full height from the buttons' left edge to the field's right edge, so the left
    // line runs past both buttons.
    painter->setViewport(QRect(QPoint(up.left(), spin->rect.top()), spin->rect.bottomRight()));
    drawFrameLines(palette(widget).frameLine(), FrameSide::Left, painter);
    painter->restore();
}

void SpinBoxDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const MPalette &colours = palette(widget);
    const QRect &rect = option->rect;
    // Tests the live cursor against this one button, so the two light up separately. Without a
    // widget there is nothing to map to, and no hover is shown.
    const bool hovered = widget && rect.contains(widget->mapFromGlobal(QCursor::pos()));
    painter->fillRect(rect, hovered ? colours.accentTranslucent() : stateBase(option, widget));

    // At scale 1 a button of 17 by 10 at the origin gives a box over x 5 to 11 and y 3 to 6, so
    // the up arrow has its tip at (8, 3) and its base along y 6.
    const QRect box = centredIn(rect, scaler(widget).scaleSize(QSize(7, 4)));
    const int centreX = box.left() + box.width() / 2;
    if (element == QStyle::PE_IndicatorSpinUp)
        fillTriangle(painter, QPoint(centreX, box.top()), box.bottomLeft(), box.bottomRight(), colours.text(1));
    else
        fillTriangle(painter, QPoint(centreX, box.bottom()), box.topLeft(), box.topRight(), colours.text(1));
}

} // namespace mstyle_impl
