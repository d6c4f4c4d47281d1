/*
 * Draws a combo box as a flat framed field with its own arrow, and leaves the label to the base
 * style. The constructor registers the two elements handled here, one for each draw method.
 */
#include "ComboBoxDrawer.h"

#include "MPalette.h"
#include "mstyle_impl/ShapePainting.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

ComboBoxDrawer::ComboBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addComplexControl(QStyle::CC_ComboBox);
    addControlElement(QStyle::CE_ComboBoxLabel);
}

void ComboBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const MPalette &colours = palette(widget);
    const bool hovered = (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
    painter->fillRect(option->rect, hovered ? colours.accentTranslucent() : stateBase(option, widget));
    style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);

    // The base style decides where the arrow area lies; only a scaled 8 by 8 box in its centre is
    // used.
    const QRect arrow = centredIn(baseStyle()->subControlRect(control, option, QStyle::SC_ComboBoxArrow, widget),
                                  scaler(widget).scaleSize(QSize(8, 8)));
    // The first corner is the bottom centre, so the triangle points down: left 10 and width 8 put
    // the tip at x = 14.
    const int centreX = arrow.left() + arrow.width() / 2;
    fillTriangle(painter, QPoint(centreX, arrow.bottom()), arrow.topLeft(), arrow.topRight(), colours.text(2));
}

void ComboBoxDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    // The flat field shows focus by its frame; the platform's focus look on the label would double it.
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    // An option of another type goes to the base style unchanged.
    if (!combo) {
        baseStyle()->drawControl(element, option, painter, widget);
        return;
    }
    // The option is const and belongs to the caller, so the focus flag is cleared on a copy.
    QStyleOptionComboBox copy(*combo);
    copy.state &= ~QStyle::State_HasFocus;
    baseStyle()->drawControl(element, &copy, painter, widget);
}

} // namespace mstyle_impl
