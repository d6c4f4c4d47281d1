/*
 * Shows a box by nesting it in a scroll area, which a new overlay on the host window then hosts. A
 * click outside the box closes the overlay and destroys the box with it; destroying the box
 * removes the overlay in turn.
 */
#include "PopupBox.h"

#include "MPaletteWatcher.h"
#include "MScrollArea.h"
#include "OverlayWidget.h"

#include <QDebug>
#include <QApplication>
#include <QCursor>
#include <QEvent>

PopupBox::PopupBox(QWidget *parent)
    : QWidget(parent)
{
    new MPaletteWatcher(this);
}

PopupBox::~PopupBox() = default;

void PopupBox::setAutoAdjustSize(bool autoAdjustSize)
{
    m_autoAdjustSize = autoAdjustSize;
    if (autoAdjustSize && m_scrollArea)
        m_scrollArea->updateGeometry();
}

void PopupBox::popup()
{
    // A box that is itself a window needs the active window as host; one inside a window uses that
    // window. With no host the box deletes itself, so callers must not count on it after popup.
    QWidget *host = isWindow() ? QApplication::activeWindow() : window();
    if (!host) {
        qCritical() << "No activeWindow found";
        deleteLater();
        return;
    }
    showIn(host);
}

void PopupBox::showIn(QWidget *host)
{
    auto *overlay = new OverlayWidget(host);
    m_scrollArea = new MScrollArea(this);
    QPalette palette = m_scrollArea->viewport()->palette();
    // Keeps the viewport from painting a background around the box.
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
    m_scrollArea->viewport()->setPalette(palette);
    const QPoint position = m_centered ? QPoint() : host->mapFromGlobal(QCursor::pos());
    overlay->setHostedWidget(m_scrollArea, position);
    overlay->setCloseOnClickOutside(true);
    setAutoFillBackground(false);
    connect(this, &QObject::destroyed, overlay, &QObject::deleteLater);
    overlay->show();
}

bool PopupBox::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && m_autoAdjustSize && m_scrollArea)
        m_scrollArea->updateGeometry();
    return QWidget::event(event);
}
