/*
 * Draws a slim translucent handle over the content instead of beside it. The bar filters its
 * scroll area's resize events and keeps the viewport at full size, so no room is reserved for
 * bars. Hovering switches the style sheet, opacity and thickness together, and painting takes the
 * handle's place from handleRect.
 */
#include "MScrollBar.h"

#include "ColorUtil.h"
#include "DpiScaler.h"

#include <QDebug>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QTableView>

MScrollBar::MScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    updateStyleSheet();
    if (qobject_cast<QAbstractScrollArea *>(parent))
        parent->installEventFilter(this);
}

void MScrollBar::updateStyleSheet()
{
    const QString extent = orientation() == Qt::Vertical ? QStringLiteral("width") : QStringLiteral("height");
    setStyleSheet(QStringLiteral("* {") + extent + QStringLiteral(": ")
                  + QString::number(DpiScaler(this).scale(14)) + QStringLiteral("px;")
                  + (m_hovered ? QString() : QStringLiteral(" background-color: transparent;")) + u'}');
}

// Leaves a square of the bar's thickness free at both ends and takes the range as starting at 0.
// With a vertical bar 14 wide and 228 high, the track is 200; a maximum of 600 gives a handle of
// 200 * 200 / 800 = 50, and slider position 300 puts it at 300 * 50 / 200 + 14 = 89. Returns an
// empty rectangle when there is nothing to scroll or no track.
QRectF MScrollBar::handleRect() const
{
    const bool vertical = orientation() == Qt::Vertical;
    const double t = vertical ? width() : height();
    const double length = (vertical ? height() : width()) - 2 * t;
    const double max = maximum();
    if (t < 1 || length < 1 || max + length < 1 || max < 1)
        return QRectF(0, 0, 0, 0);
    double handle = length * length / (max + length);
    double position = sliderPosition() * handle / length + t;
    const double minimumLength = DpiScaler(this).scale(24);
    if (handle < minimumLength) {
        // Shifts the enlarged handle back in proportion to the scroll position: not at all at 0,
        // and by the whole added length at the maximum, so it still ends at the track's end.
        position -= (1 - (max - sliderPosition()) / max) * (minimumLength - handle);
        handle = minimumLength;
    }
    return vertical ? QRectF(0, position, width(), handle) : QRectF(position, 0, handle, height());
}

bool MScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(watched);
    if (!area) {
        qCritical() << "QScrollArea expected";
        return false;
    }
    if (event->type() == QEvent::Resize) {
        const int frame = 2 * area->frameWidth();
        QSize size = area->size() - QSize(frame, frame);
        // A table's horizontal header takes its strip from the same area, so its height is not
        // given to the viewport.
        if (const auto *table = qobject_cast<QTableView *>(area))
            size.rheight() -= table->horizontalHeader()->height();
        if (area->viewport()->size() != size)
            area->viewport()->setFixedSize(size);
    }
    return false;
}

void MScrollBar::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    updateStyleSheet();
    QScrollBar::enterEvent(event);
}

void MScrollBar::leaveEvent(QEvent *event)
{
    m_hovered = false;
    updateStyleSheet();
    QScrollBar::leaveEvent(event);
}

void MScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0, 0));
    // Opacity is 0.2 at rest and 0.4 while hovered.
    painter.setOpacity(m_opacity + (m_hovered ? 0.2 : 0.0));
    const bool darkBase = parentWidget() && !ColorUtil::isLight(parentWidget()->palette().color(QPalette::Base));
    painter.setBrush(darkBase ? Qt::white : Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    const double thickness = DpiScaler(this).scale(m_hovered ? 8 : 3);
    const QRectF handle = handleRect();
    const QRectF bar = orientation() == Qt::Vertical
        ? QRectF(handle.x() + (handle.width() - thickness) * 0.5, handle.y(), thickness, handle.height())
        : QRectF(handle.x(), handle.y() + (handle.height() - thickness) * 0.5, handle.width(), thickness);
    painter.drawRoundedRect(bar, thickness * 0.5, thickness * 0.5);
}
