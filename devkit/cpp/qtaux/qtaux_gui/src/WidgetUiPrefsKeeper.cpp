/*
 * Watches a window through an event filter, restores its geometry and state on the first show, and
 * saves them as they change. Moves and resizes only restart a timer, so a drag leads to a save
 * once it pauses; hiding, closing and state changes save at once. Nothing is saved until the first
 * restore is done.
 */
#include "WidgetUiPrefsKeeper.h"

#include "DpiScaler.h"
#include "UiPrefsStore.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The lower bound is applied last, so an invalid size of -1 by -1 comes out as the scaled 160 by
// 160.
QSize bounded(const QSize &size, const DpiScaler &scaler)
{
    const int width = std::max(std::min(size.width(), scaler.scale(3200)), scaler.scale(160));
    const int height = std::max(std::min(size.height(), scaler.scale(2000)), scaler.scale(160));
    return QSize(width, height);
}

} // namespace

WidgetUiPrefsKeeper::WidgetUiPrefsKeeper(const QString &profile, const QString &key, const QSize &defaultSize,
                                         const QSize &minimumSize, QWidget *window)
    : QObject(window)
    , m_profile(profile)
    , m_key(key)
    , m_defaultSize(defaultSize)
    , m_minimumSize(minimumSize)
    , m_widget(window)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &WidgetUiPrefsKeeper::saveStateAndGeometry);
    window->installEventFilter(this);
}

// The two invalid sizes make loadStateAndGeometry() fall back on the widget's own hints.
WidgetUiPrefsKeeper::WidgetUiPrefsKeeper(const QString &profile, const QString &key, QWidget *window)
    : WidgetUiPrefsKeeper(profile, key, QSize(), QSize(), window)
{
}

WidgetUiPrefsKeeper::~WidgetUiPrefsKeeper() = default;

bool WidgetUiPrefsKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        m_saveTimer.start();
        break;
    case QEvent::Show:
        // A window hidden and shown again stays where the user left it.
        if (!m_shownOnce)
            loadStateAndGeometry();
        m_shownOnce = true;
        break;
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        saveStateAndGeometry();
        break;
    default:
        break;
    }
    // Returning false lets the window handle the event itself as well.
    return false;
}

void WidgetUiPrefsKeeper::loadStateAndGeometry()
{
    const DpiScaler scaler(m_widget);
    const QSize def = bounded(m_defaultSize.isValid() ? scaler.scaleSize(m_defaultSize) : m_widget->sizeHint(),
                              scaler);
    const QSize min = bounded(m_minimumSize.isValid() ? scaler.scaleSize(m_minimumSize)
                                                      : m_widget->minimumSizeHint(), scaler);
    const UiPrefsStore store(m_profile, m_key);
    store.restoreGeometry(def, min, m_widget);
    // The state follows the geometry, so that a maximized window has its stored normal rectangle
    // to return to.
    m_widget->setWindowState(Qt::WindowStates(store.intValue(QStringLiteral("windowState"), 0)));
    emit uiPrefsEvent(UiPrefsEvent{UiPrefsEvent::Loaded, &store});
    // Set last: setWindowState() can send a WindowStateChange event, which would otherwise save in
    // the middle of loading.
    m_restored = true;
}

void WidgetUiPrefsKeeper::saveStateAndGeometry()
{
    if (!m_restored)
        return;
    const Qt::WindowStates state = m_widget->windowState();
    const UiPrefsStore store(m_profile, m_key);
    store.setIntValue(QStringLiteral("windowState"), int(state));
    // A minimized, maximized or full-screen window saves only its state, so the last normal
    // geometry stays stored.
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        store.saveGeometry(m_widget);
    emit uiPrefsEvent(UiPrefsEvent{UiPrefsEvent::Saved, &store});
}
