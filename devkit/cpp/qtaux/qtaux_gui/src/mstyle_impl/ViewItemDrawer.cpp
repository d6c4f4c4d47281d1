/*
 * Paints the check marks and row backgrounds of item views in the kit's colours. The constructor
 * registers the two primitives with the base drawer, and drawPrimitive tells them apart. Row
 * panels outside list widgets, and rows that are disabled or neither hovered nor selected, go on
 * to the base style.
 */
#include "ViewItemDrawer.h"

#include "MPalette.h"
#include "mstyle_impl/CheckMark.h"

#include <QListWidget>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace mstyle_impl {

ViewItemDrawer::ViewItemDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addPrimitiveElement(QStyle::PE_IndicatorItemViewItemCheck);
    addPrimitiveElement(QStyle::PE_PanelItemViewItem);
}

void ViewItemDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    const QStyle::State state = option->state;
    if (element == QStyle::PE_IndicatorItemViewItemCheck) {
        if (!(state & QStyle::State_On))
            return;
        // Sized in device pixels to stay sharp: a rectangle 14 high at ratio 2 gives a 28 by 28
        // image, which is then drawn back into the 14-high rectangle.
        const int side = int(std::round(option->rect.height() * painter->device()->devicePixelRatio()));
        QImage mark = checkMark().toImage(QSize(side, side), Qt::IgnoreAspectRatio)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            // SourceIn keeps the mark's alpha and replaces its colour. The painter must end before
            // the image is drawn, hence the inner scope.
            QPainter tint(&mark);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(mark.rect(),
                          option->palette.color(state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        }
        painter->setClipRect(option->rect);
        painter->drawImage(QRectF(option->rect), mark);
        return;
    }
    const bool lit = (state & QStyle::State_Enabled) && (state & (QStyle::State_MouseOver | QStyle::State_Selected));
    if (!qobject_cast<const QListWidget *>(widget) || !lit) {
        baseStyle()->drawPrimitive(element, option, painter, widget);
        return;
    }
    const MPalette &colours = palette(widget);
    QColor fill = colours.accentTranslucent();
    // Selection wins over hover when both are set.
    if (state & QStyle::State_Selected) {
        fill = colours.accent();
        if (!colours.isDark())
            fill.setAlpha(152);
    }
    painter->fillRect(option->rect, fill);
}

} // namespace mstyle_impl
