/*
 * Paints menu bar items and the bar's empty area as flat fills with a border line along the
 * bottom. Each item repeats its own stretch of that line, so it looks continuous across the bar.
 */
#include "MenuBarDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

MenuBarDrawer::MenuBarDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addControlElement(QStyle::CE_MenuBarEmptyArea);
    addControlElement(QStyle::CE_MenuBarItem);
}

void MenuBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const MPalette &colours = palette(widget);
    const QPalette &qPalette = colours.qPalette();
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // An option that is no menu item is painted as empty area too.
    if (element == QStyle::CE_MenuBarEmptyArea || !item) {
        painter->fillRect(option->rect, qPalette.color(QPalette::Base));
        drawFrameLines(colours.border(), FrameSide::Bottom, painter);
        return;
    }
    const bool enabled = item->state & QStyle::State_Enabled;
    // A disabled item is not highlighted, even when hovered or selected.
    const bool highlighted = enabled && (item->state & (QStyle::State_MouseOver | QStyle::State_Selected));
    QColor background = qPalette.color(QPalette::Base);
    QColor text = colours.text(enabled ? 0 : 3);
    if (highlighted) {
        background = qPalette.color(QPalette::Highlight);
        text = qPalette.color(QPalette::HighlightedText);
    }
    // Limits the bar-wide line to this item, so it doesn't run across its neighbours. The clip
    // stays set, and paintWith's restore removes it.
    painter->setClipRect(item->rect);
    // The fill comes first because it would cover the line and the text.
    painter->fillRect(item->rect, background);
    // The painter's viewport is the whole bar, so the line runs along the bar's bottom edge.
    drawFrameLines(colours.border(), FrameSide::Bottom, painter);
    painter->setPen(text);
    painter->drawText(item->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, item->text);
}

} // namespace mstyle_impl
