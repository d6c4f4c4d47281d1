/*
 * Filters the events of a master window and its slaves around one shared list: activations reorder
 * it, a show of the master replays it, and a hide of the master hides the others. The replay runs
 * from the event loop, after the show event has been handled. The busy flag is set from that event
 * until the replay ends, and activations seen meanwhile leave the order alone.
 */
#include "WindowShowHideRepeater.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>
#include <QWidget>

WindowShowHideRepeater::WindowShowHideRepeater(QWidget *master)
    : QObject(master)
    , m_master(master)
    , m_windows{master}
{
    master->installEventFilter(this);
}

WindowShowHideRepeater::~WindowShowHideRepeater() = default;

WindowShowHideRepeater *WindowShowHideRepeater::forWindow(QWidget *window)
{
    // The constructor makes the repeater a child of its master, so a search of direct children
    // finds it.
    auto *repeater = window->findChild<WindowShowHideRepeater *>(QString(), Qt::FindDirectChildrenOnly);
    return repeater ? repeater : new WindowShowHideRepeater(window);
}

void WindowShowHideRepeater::addSlaveWindow(QWidget *window)
{
    if (m_windows.contains(window)) {
        qCritical() << "This slaveWindow already added";
        return;
    }
    m_windows.append(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this, window] { m_windows.removeAll(window); });
}

bool WindowShowHideRepeater::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The activated window moves to the end, the master too: [master, a, b] becomes [master,
        // b, a] when a is activated.
        if (!m_busy && m_windows.contains(window)) {
            m_windows.removeAll(window);
            m_windows.append(window);
        }
        break;
    case QEvent::Show:
        if (window == m_master) {
            m_busy = true;
            QTimer::singleShot(0, this, &WindowShowHideRepeater::showAll);
        }
        break;
    case QEvent::Hide:
        if (window == m_master && !m_master->isMinimized()) {
            for (QWidget *other : std::as_const(m_windows)) {
                if (other != m_master)
                    other->hide();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

void WindowShowHideRepeater::showAll()
{
    // Loops over a copy, as handlers run by show() may change m_windows.
    const QList<QWidget *> windows = m_windows;
    for (QWidget *window : windows) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    m_busy = false;
}
