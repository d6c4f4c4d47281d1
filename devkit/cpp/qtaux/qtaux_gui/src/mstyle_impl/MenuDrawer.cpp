/*
 * Paints the rows, separators, background and border of menus. The constructor registers four
 * elements; the two panel primitives are painted directly, while a menu item request is sorted by
 * its type into a separator, a full row or the base style. A row is laid out left to right in
 * plain coordinates, and each rectangle is mirrored only at the moment it is painted. Check marks
 * go back through the complete style, so the check box and radio button drawers can supply them.
 */
#include "MenuDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"
#include "mstyle_impl/ShapePainting.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace mstyle_impl {

MenuDrawer::MenuDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addControlElement(QStyle::CE_MenuItem);
    addControlElement(QStyle::CE_MenuEmptyArea);
    addPrimitiveElement(QStyle::PE_PanelMenu);
    addPrimitiveElement(QStyle::PE_FrameMenu);
}

void MenuDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const MPalette &colours = palette(widget);
    if (element == QStyle::PE_FrameMenu) {
        drawFrame(colours.border(), painter);
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(option->rect, colours.qPalette().color(QPalette::Window));
}

void MenuDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // Nothing is painted here, so whatever already lies under the rows stays visible.
    if (element == QStyle::CE_MenuEmptyArea)
        return;
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item) {
        baseStyle()->drawControl(element, option, painter, widget);
        return;
    }
    switch (item->menuItemType) {
    case QStyleOptionMenuItem::Separator:
        drawSeparator(*item, painter, widget);
        return;
    case QStyleOptionMenuItem::Normal:
    case QStyleOptionMenuItem::DefaultItem:
    case QStyleOptionMenuItem::SubMenu:
        drawItem(*item, painter, widget);
        return;
    // Types with no look of their own here, such as scrollers and tear-off handles, keep the
    // platform's painting.
    default:
        baseStyle()->drawControl(element, option, painter, widget);
    }
}

void MenuDrawer::drawSeparator(const QStyleOptionMenuItem &item, QPainter *painter, const QWidget *widget)
{
    // One device pixel in logical units: at a device pixel ratio of 2 the pen is 0.5 wide, so the
    // line stays a hairline on dense screens.
    const double pixel = 1.0 / painter->device()->devicePixelRatio();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QBrush(palette(widget).separator()), pixel, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int y = (item.rect.top() + item.rect.bottom()) / 2;
    painter->drawLine(QPoint(item.rect.left(), y), QPoint(item.rect.right(), y));
}

void MenuDrawer::drawItem(const QStyleOptionMenuItem &item, QPainter *painter, const QWidget *widget) const
{
    const QPalette &qPalette = palette(widget).qPalette();
    const DpiScaler sizes = scaler(widget);
    const Qt::LayoutDirection direction = item.direction;
    // Reflects a rectangle inside the row for right-to-left menus and returns it unchanged
    // otherwise. Apply it once per rectangle, since a second pass would undo the first.
    const auto mirrored = [&item, direction](const QRect &rect) {
        return QStyle::visualRect(direction, item.rect, rect);
    };
    const bool enabled = item.state & QStyle::State_Enabled;
    // A disabled row never counts as highlighted, even under the mouse, so its text and arrow keep
    // the Disabled colours.
    const bool highlighted = enabled && (item.state & (QStyle::State_MouseOver | QStyle::State_Selected));
    const QMargins outer = sizes.scaleMargins(QMargins(1, 1, 1, 1));
    const QMargins inner = sizes.scaleMargins(QMargins(4, 4, 2, 4));
    if (highlighted)
        painter->fillRect(item.rect.marginsRemoved(outer), qPalette.color(QPalette::Highlight));

    // Qt puts label and shortcut into one string split by a tab: "Open\tCtrl+O" gives "Open" and
    // "Ctrl+O". Without a tab the shortcut stays empty and is not drawn.
    const qsizetype tab = item.text.indexOf(u'\t');
    const QString label = tab < 0 ? item.text : item.text.left(tab);
    const QString shortcut = tab < 0 ? QString() : item.text.mid(tab + 1);

    // At scale 1 a row of 200 by 24 at the origin leaves x 5 to 196 and y 5 to 18. The icon square
    // then takes x 5 to 20, and the text starts at 29.
    QRect content = item.rect.marginsRemoved(outer + inner);
    const QSize square = sizes.squareSize(16);
    const QRect iconSquare(QPoint(content.left(), content.top() + (content.height() - square.height()) / 2), square);
    // The icon column is reserved even for rows with neither icon nor check mark, so that all
    // labels line up.
    content.setLeft(content.left() + square.width() + sizes.scale(8));

    QRect arrow;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Setting the lowest bit makes the height odd, which gives the arrow an exact middle row
        // for its tip: 7 stays 7, 8 becomes 9. The width is w / 2 + 1, so 7 high means 4 wide.
        const int w = int(std::ceil(sizes.scaleF(7))) | 1;
        const int top = content.top() + (content.height() - w) / 2;
        arrow = QRect(QPoint(content.right() - w / 2, top), QPoint(content.right(), top + w - 1));
        content.setRight(arrow.left() - 1 - sizes.scale(8));
    }

    const int textFlags = Qt::TextSingleLine | Qt::AlignVCenter;
    const QRect labelRect =
        style()->itemTextRect(item.fontMetrics, content, textFlags | Qt::AlignLeft, enabled, label);
    const QRect shortcutRect =
        style()->itemTextRect(item.fontMetrics, content, textFlags | Qt::AlignRight, enabled, shortcut);

    if (item.checkType != QStyleOptionMenuItem::NotCheckable) {
        QStyleOptionButton button;
        button.state = item.state;
        button.direction = direction;
        button.fontMetrics = item.fontMetrics;
        button.styleObject = item.styleObject;
        button.palette = qPalette;
        button.rect = mirrored(iconSquare.marginsRemoved(sizes.uniformMargins(2)));
        // The indicator drawers look for State_On, whereas a menu item carries its check in a
        // separate field. The copied state also passes on State_Selected, which picks the mark's
        // colour.
        if (item.checked)
            button.state |= QStyle::State_On;
        const bool exclusive = item.checkType == QStyleOptionMenuItem::Exclusive;
        style()->drawPrimitive(exclusive ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &button,
                               painter, widget);
    } else if (!item.icon.isNull()) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : highlighted ? QIcon::Selected : QIcon::Normal;
        item.icon.paint(painter, mirrored(iconSquare), Qt::AlignCenter, mode, QIcon::Off);
    }

    // The default QRect is invalid, so this holds only for sub-menu rows. The tip points to the
    // side where the text ends: right normally, left in right-to-left menus.
    if (arrow.isValid()) {
        QColor colour = qPalette.color(QPalette::Text);
        if (!enabled)
            colour = qPalette.color(QPalette::Disabled, QPalette::Text);
        else if (highlighted)
            colour = qPalette.color(QPalette::HighlightedText);
        const QRect a = mirrored(arrow);
        const int middle = a.top() + a.height() / 2;
        if (direction == Qt::RightToLeft)
            fillTriangle(painter, QPoint(a.left(), middle), a.topRight(), a.bottomRight(), colour);
        else
            fillTriangle(painter, QPoint(a.right(), middle), a.topLeft(), a.bottomLeft(), colour);
    }

    QColor text = qPalette.color(QPalette::Text);
    if (!enabled)
        text = qPalette.color(QPalette::Disabled, QPalette::Text);
    else if (highlighted)
        text = qPalette.color(QPalette::HighlightedText);
    painter->setPen(text);
    // Left alignment serves the shortcut too, because its rectangle was already placed at the
    // right edge by itemTextRect.
    const int drawFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip
                          | Qt::TextShowMnemonic;
    painter->drawText(mirrored(labelRect), drawFlags, label);
    if (!shortcut.isEmpty())
        painter->drawText(mirrored(shortcutRect), drawFlags, shortcut);
}

} // namespace mstyle_impl
