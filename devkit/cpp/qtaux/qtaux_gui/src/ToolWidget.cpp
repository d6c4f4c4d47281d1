/*
 * Wraps a content widget and shows it over a host window, in an overlay or in a window of its own.
 * open() first looks for a live tool with the same key and, finding one, brings that forward and
 * drops this one. Closing runs inwards and deletion outwards: the tool hands a close to its
 * content, and the content's destruction deletes the tool, then the frame or window that holds it.
 * Create tools with new, since they end through deleteLater().
 */
#include "ToolWidget.h"

#include "OverlayWidget.h"
#include "ToolWidgetFrame.h"
#include "ToolWidgetTitleBar.h"
#include "ToolWindow.h"
#include "WidgetUiPrefsKeeper.h"
#include "WindowShowHideRepeater.h"
#include "WindowUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The object itself counts, so a widget gives its own window; without a widget on the parent chain
// the result is null.
QWidget *hostWindowFor(QObject *object)
{
    for (; object != nullptr; object = object->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(object))
            return widget->window();
    }
    return nullptr;
}

} // namespace

ToolWidget::ToolWidget(QWidget *content, QWidget *host, const ToolWidgetKey &key)
    : QWidget(host)
    , m_host(host)
    , m_key(key)
{
    if (content != nullptr)
        setWidget(content);
    // Whichever widget has the focus now, or else the host, gets it back when the tool is
    // destroyed.
    QWidget *focusTarget = QApplication::focusWidget();
    if (focusTarget == nullptr)
        focusTarget = host;
    if (focusTarget != nullptr)
        connect(this, &QObject::destroyed, focusTarget, qOverload<>(&QWidget::setFocus));
}

ToolWidget::ToolWidget(QWidget *widget)
    : ToolWidget(nullptr, hostWindowFor(widget))
{
}

ToolWidget::~ToolWidget() = default;

void ToolWidget::setWidget(QWidget *content)
{
    if (m_content != nullptr) {
        // Without this, deleting the old content would delete the tool as well.
        disconnect(m_content, &QObject::destroyed, this, &QObject::deleteLater);
        delete m_content;
    }
    m_content = content;
    if (content == nullptr) {
        setWindowTitle(QString());
        return;
    }
    content->setParent(this);
    content->setAttribute(Qt::WA_DeleteOnClose);
    connect(content, &QObject::destroyed, this, &QObject::deleteLater);
    // The widget inside a scroll area may be destroyed on its own; its end then takes the scroll
    // area, and so the tool, along.
    if (auto *scrollArea = qobject_cast<QScrollArea *>(content); scrollArea != nullptr && scrollArea->widget())
        connect(scrollArea->widget(), &QObject::destroyed, scrollArea, &QObject::deleteLater);
    connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    setWindowTitle(content->windowTitle());
    setFocusProxy(content);
    // A widget takes a new layout only once the old one is gone.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(content);
}

QSize ToolWidget::sizeHint() const
{
    return m_content != nullptr ? m_content->sizeHint() : QWidget::sizeHint();
}

QSize ToolWidget::minimumSizeHint() const
{
    return m_content != nullptr ? m_content->minimumSizeHint() : QWidget::minimumSizeHint();
}

void ToolWidget::closeEvent(QCloseEvent *event)
{
    if (m_content == nullptr) {
        QWidget::closeEvent(event);
        return;
    }
    // The content may refuse to close, and then the tool stays; if it accepts, WA_DeleteOnClose
    // deletes it.
    event->ignore();
    m_content->close();
}

void ToolWidget::open()
{
    if (!m_key.isNull()) {
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            auto *other = qobject_cast<ToolWidget *>(widget);
            if (other == nullptr || other == this || !(other->m_key == m_key))
                continue;
            showAndActivateWindow(other->window());
            other->setFocus(Qt::PopupFocusReason);
            deleteLater();
            return;
        }
    }
    if (m_host == nullptr || m_undocked) {
        openInWindow();
    } else {
        auto *overlay = new OverlayWidget(m_host);
        auto *frame = new ToolWidgetFrame(this, nullptr);
        frame->titleBar()->setVisible(m_titleBarVisible);
        overlay->setHostedWidget(frame, QPoint(0, 0));
        overlay->setHostedWidgetMaximized(m_maximized);
        overlay->setCloseButtonVisible(m_closable);
        overlay->setCloseOnEscape(m_closable);
        ToolWidgetTitleBar *titleBar = frame->titleBar();
        connect(overlay, &OverlayWidget::hostedWidgetCurrentlyMaximizedChanged, titleBar,
                &ToolWidgetTitleBar::setMaximized);
        // The signal reports only later changes, so the current state is copied once.
        titleBar->setMaximized(overlay->isHostedWidgetCurrentlyMaximized());
        overlay->show();
    }
    setFocus(Qt::PopupFocusReason);
}

ToolWindow *ToolWidget::openInWindow()
{
    auto *window = new ToolWindow(this, nullptr);
    if (!m_key.isNull() && m_rememberGeometry) {
        // Name "Search" with instance "2" gives "Search[2]", so each instance keeps its own
        // geometry.
        const QString settingsKey = m_key.instance.isEmpty() ? m_key.name
                                                             : m_key.name + "[" + m_key.instance + "]";
        // The keeper belongs to the window and restores on its first show, so it must exist before
        // the window is shown.
        new WidgetUiPrefsKeeper(m_key.profile, settingsKey, window);
    }
    if (m_host != nullptr)
        WindowShowHideRepeater::forWindow(m_host->window())->addSlaveWindow(window);
    showAndActivateWindow(window);
    return window;
}
