/*
 * Lays a half-transparent sheet over the parent, follows the parent's resizes and places one
 * hosted widget on it. Sizes flow from fitToParent through resizeEvent to hostedWidgetGeometry,
 * which decides between filling the overlay and floating inside its margins. The lifetimes are
 * tied: destroying the hosted widget schedules the overlay's deletion, and closing the overlay
 * deletes it along with its child. Keys and Tab moves that reach the overlay are consumed there,
 * so they don't get through to the window below.
 */
#include "OverlayWidget.h"

#include "DpiScaler.h"
#include "FocusUtil.h"
#include "MouseClickWatcher.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr int kDesignMargin = 20;

bool isCloseKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back;
}

} // namespace

OverlayWidget::OverlayWidget(QWidget *parent)
    : QWidget(parent)
    , m_margin(DpiScaler(this).scale(kDesignMargin))
    , m_relayoutTimer(new QTimer(this))
{
    m_relayoutTimer->setSingleShot(true);
    m_relayoutTimer->setInterval(kRelayoutDelayMs);
    connect(m_relayoutTimer, &QTimer::timeout, this, &OverlayWidget::updateHostedWidgetGeometry);
    if (parent)
        parent->installEventFilter(this);
    // The watcher swallows the raw mouse events, so clicks on the dimmed area don't propagate to
    // the parent.
    connect(new MouseClickWatcher(this), &MouseClickWatcher::leftButtonClicked, this, &OverlayWidget::onClicked);
    fitToParent();
    show();
}

OverlayWidget::~OverlayWidget() = default;

void OverlayWidget::fitToParent()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        qCritical() << "parentWidget == nullptr";
        return;
    }
    QRect target(0, 0, parent->width(), parent->height());
    // A main window without a central widget is covered whole.
    const auto *mainWindow = qobject_cast<const QMainWindow *>(parent);
    if (mainWindow && mainWindow->centralWidget())
        target = mainWindow->centralWidget()->geometry();
    setGeometry(target);
}

void OverlayWidget::setHostedWidget(QWidget *widget, const QPoint &pos)
{
    if (m_hostedWidget) {
        // Without this disconnect, deleting the old widget would schedule the overlay itself for
        // deletion.
        disconnect(m_hostedWidget, &QObject::destroyed, this, &QObject::deleteLater);
        delete m_hostedWidget;
    }
    m_hostedWidget = widget;
    m_hostedWidgetPos = pos;
    if (!widget)
        return;
    widget->setParent(this);
    // With this attribute, closing the hosted widget destroys it, which in turn removes the
    // overlay through the connection below.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    setFocusProxy(widget);
    connect(widget, &QObject::destroyed, this, &QObject::deleteLater);
    widget->setGeometry(hostedWidgetGeometry());
    widget->show();
}

void OverlayWidget::setHostedWidgetMaximized(bool maximized)
{
    if (maximized == m_hostedWidgetMaximized)
        return;
    m_hostedWidgetMaximized = maximized;
    updateHostedWidgetGeometry();
}

void OverlayWidget::setCloseButtonVisible(bool visible)
{
    for (QObject *child : children()) {
        // Matched by class name among direct children; only the first match is changed.
        if (child->inherits("OverlayWidgetCloseButton")) {
            static_cast<QWidget *>(child)->setVisible(visible);
            return;
        }
    }
}

// Computes the place of the hosted widget, but also updates the current maximized state and emits
// its change signal, so it is more than a getter.
QRect OverlayWidget::hostedWidgetGeometry()
{
    if (!m_hostedWidget)
        return QRect(0, 0, 0, 0);
    const int W = width();
    const int H = height();
    const int m = m_margin;
    // A widget too wide for the margins is maximized even if nobody asked: with a margin of 20 and
    // a width of 400, a minimum hint of 361 gives 401 and fills the overlay.
    const bool maximized = m_hostedWidgetMaximized || m_hostedWidget->minimumSizeHint().width() + 2 * m > W;
    if (maximized != m_currentlyMaximized) {
        m_currentlyMaximized = maximized;
        emit hostedWidgetCurrentlyMaximizedChanged(maximized);
    }
    if (maximized)
        return QRect(0, 0, W, H);
    const QSize hint = m_hostedWidget->sizeHint();
    const int w = std::min(hint.width(), std::max(0, W - 2 * m));
    int h = m_hostedWidget->hasHeightForWidth() ? m_hostedWidget->heightForWidth(w) : hint.height();
    h = std::min(h, std::max(0, H - 2 * m));
    if (m_hostedWidgetPos.isNull())
        return QRect((W - w) / 2, (H - h) / 2, w, h);
    // Pushes the box inside the margins. With W = 400, m = 20 and w = 100, a requested x of 5
    // becomes 20, and 350 becomes 280 because 450 would pass 380.
    int x = std::max(m_hostedWidgetPos.x(), m);
    if (x + w > W - m)
        x = W - m - w;
    int y = std::max(m_hostedWidgetPos.y(), m);
    if (y + h > H - m)
        y = H - m - h;
    return QRect(x, y, w, h);
}

void OverlayWidget::updateHostedWidgetGeometry()
{
    if (m_hostedWidget)
        m_hostedWidget->setGeometry(hostedWidgetGeometry());
}

void OverlayWidget::onClicked(QPoint pos)
{
    // Deletion is deferred because this slot runs inside a signal from the overlay's own child.
    if (m_closeOnClickOutside && m_hostedWidget && rect().contains(pos)
        && !m_hostedWidget->geometry().contains(pos))
        deleteLater();
}

bool OverlayWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (isCloseKey(static_cast<QKeyEvent *>(event)))
            m_escapePressed = true;
        return true;
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The release counts only if the press was seen here too, so a key pressed elsewhere and
        // released over the overlay doesn't close it. While the key is held, repeat releases clear
        // the flag and repeat presses set it again, leaving the final release to close.
        if (isCloseKey(key) && m_escapePressed) {
            m_escapePressed = false;
            if (!key->isAutoRepeat() && m_closeOnEscape)
                deleteLater();
        }
        return true;
    }
    case QEvent::Show:
        (m_hostedWidget ? m_hostedWidget.data() : this)->setFocus(Qt::OtherFocusReason);
        return true;
    // Sent when the hosted widget's size hints change, so its geometry is computed anew.
    case QEvent::LayoutRequest:
        updateHostedWidgetGeometry();
        return true;
    default:
        return QWidget::event(event);
    }
}

bool OverlayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToParent();
    return false;
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void OverlayWidget::resizeEvent(QResizeEvent *)
{
    updateHostedWidgetGeometry();
    // Restarts the timer, so a run of resizes is followed by one more layout after the last of
    // them.
    m_relayoutTimer->start();
}

// Picks the subtree that Tab cycles through: the first descendant inheriting ToolWidget if there
// is one, otherwise the hosted widget. A scroll area is replaced by its content.
QWidget *OverlayWidget::focusRoot() const
{
    if (!m_hostedWidget)
        return const_cast<OverlayWidget *>(this);
    QWidget *root = m_hostedWidget;
    const QList<QWidget *> descendants = m_hostedWidget->findChildren<QWidget *>();
    for (QWidget *descendant : descendants) {
        if (descendant->inherits("ToolWidget")) {
            root = descendant;
            break;
        }
    }
    if (auto *area = qobject_cast<QScrollArea *>(root); area && area->widget())
        root = area->widget();
    return root;
}

bool OverlayWidget::focusNextPrevChild(bool next)
{
    if (QWidget *target = nextFocusWidgetWithin(focusRoot(), nullptr, next, true))
        target->setFocus(Qt::TabFocusReason);
    // Reported as handled even without a target, which keeps focus from moving on to the widgets
    // under the overlay.
    return true;
}
