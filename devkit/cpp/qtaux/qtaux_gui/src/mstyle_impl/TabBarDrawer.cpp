/*
 * Paints the tabs of a tab bar and the strip behind them. A tab request paints background, border
 * lines and icon, then asks the complete style for the label with a narrowed rectangle, which can
 * arrive back here as a label request. Fill and text colours come from the option's own palette,
 * border lines from the shared one.
 */
#include "TabBarDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"

#include <QMetaEnum>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

TabBarDrawer::TabBarDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addControlElement(QStyle::CE_TabBarTab);
    addControlElement(QStyle::CE_TabBarTabLabel);
    addPrimitiveElement(QStyle::PE_FrameTabBarBase);
}

// Disabled takes precedence over the window's activity, so a disabled tab in an active window
// still gets the Disabled group. Background and label both use this, which keeps their colours
// matched.
QPalette::ColorGroup TabBarDrawer::colourGroup(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

void TabBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab)
        return;
    if (element == QStyle::CE_TabBarTab) {
        drawTab(*tab, painter, widget);
    } else if (element == QStyle::CE_TabBarTabLabel) {
        const QPalette::ColorRole role =
            tab->state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::ButtonText;
        painter->setPen(tab->palette.color(colourGroup(tab->state), role));
        // Relies on the rectangle already excluding icon and right button, as drawTab arranges it.
        painter->drawText(tab->rect, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
    } else {
        qCritical() << "Unexpected paint request of control element:"
                    << QMetaEnum::fromType<QStyle::ControlElement>().valueToKey(element);
    }
}

void TabBarDrawer::drawTab(const QStyleOptionTab &tab, QPainter *painter, const QWidget *widget) const
{
    const DpiScaler sizes = scaler(widget);
    const QRect &rect = tab.rect;
    const QPalette::ColorRole role = tab.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Base;
    painter->fillRect(rect, tab.palette.color(colourGroup(tab.state), role));
    // The border helper takes no rectangle, so the tab's area is set as the viewport; restoring it
    // keeps the icon and label coordinates unaffected.
    painter->save();
    painter->setViewport(rect);
    drawFrameLines(palette(widget).border(), FrameSide::Right | FrameSide::Bottom, painter);
    painter->restore();

    int iconWidth = 0;
    // An empty icon size is treated like no icon, so no gap is reserved for it.
    if (!tab.icon.isNull() && tab.iconSize.width() > 0 && tab.iconSize.height() > 0) {
        const QRect iconRect(QPoint(rect.left(), rect.top() + (rect.height() - tab.iconSize.height()) / 2),
                             tab.iconSize);
        const QIcon::Mode mode = tab.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
        tab.icon.paint(painter, iconRect, Qt::AlignLeft | Qt::AlignTop, mode, QIcon::Off);
        iconWidth = tab.iconSize.width();
    }
    QStyleOptionTab label(tab);
    const int left = iconWidth > 0 ? rect.left() + iconWidth + sizes.scale(4) : rect.left();
    // At scale 1 a tab 120 wide with a 16 pixel icon and a 14 pixel right button gets a label from
    // x 20, 86 wide, ending where the button's space begins. Without an icon it starts at 0 and is
    // 102 wide, which leaves the 4 pixel gap before the button.
    label.rect = QRect(left, rect.top(), rect.width() - sizes.scale(4) - tab.rightButtonSize.width() - iconWidth,
                       rect.height());
    style()->drawControl(QStyle::CE_TabBarTabLabel, &label, painter, widget);
}

void TabBarDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    // Covers the whole widget when there is one, not just the area named in the option.
    painter->fillRect(widget ? widget->rect() : option->rect, option->palette.color(QPalette::Base));
    drawFrameLines(palette(widget).border(), FrameSide::Bottom, painter);
}

} // namespace mstyle_impl
