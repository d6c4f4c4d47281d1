/*
 * Free functions that show, toggle and measure top-level windows.
 */
#include "WindowUtil.h"

#include <QDebug>
#include <QWidget>
#include <QWindow>

void showAndActivateWindow(QWidget *window)
{
    // Read before show(), so that states other than minimized, such as maximized, are put back by
    // the last line.
    const Qt::WindowStates state = window->windowState();
    window->show();
    window->raise();
    window->activateWindow();
    window->setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowActive);
}

void toggleWindowShown(QWidget *window)
{
    if (window->isVisible() && !window->isMinimized())
        window->hide();
    else
        showAndActivateWindow(window);
}

QMargins windowFrameMargins(const QWidget *widget)
{
    if (!widget->isWindow())
        return {};
    const QRect frame = widget->frameGeometry();
    const QRect geometry = widget->geometry();
    // right() and bottom() are inclusive in both rectangles, so no correction is needed: frame
    // right 109 and client right 105 give 4.
    return QMargins(geometry.x() - frame.x(), geometry.y() - frame.y(), frame.right() - geometry.right(),
                    frame.bottom() - geometry.bottom());
}

void setDarkWindowFrame(QWindow *window, bool dark)
{
    if (!window) {
        qCritical() << "window argument in NULL";
        return;
    }
    Q_UNUSED(dark)
}
