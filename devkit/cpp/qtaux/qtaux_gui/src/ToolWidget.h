#pragma once

#include "ToolWidgetKey.h"

#include <QPointer>
#include <QWidget>

class ToolWindow;

// A panel opened over a host window: docked in an overlay with a title bar, or in a tool window of its own.
// It dies with its content.
class ToolWidget : public QWidget
{
    Q_OBJECT

public:
    ToolWidget(QWidget *content, QWidget *host, const ToolWidgetKey &key = ToolWidgetKey());
    // A tool without content over the window of the widget.
    explicit ToolWidget(QWidget *widget);
    ~ToolWidget() override;

    void setWidget(QWidget *content);
    QWidget *widget() const { return m_content; }
    QWidget *host() const { return m_host; }
    const ToolWidgetKey &key() const { return m_key; }

    void setTitleBarVisible(bool visible) { m_titleBarVisible = visible; }
    void setRememberGeometry(bool remember) { m_rememberGeometry = remember; }
    void setUndockable(bool undockable) { m_undockable = undockable; }
    void setUndocked(bool undocked) { m_undocked = undocked; }
    void setMaximized(bool maximized) { m_maximized = maximized; }
    bool isUndockable() const { return m_undockable; }
    bool isClosable() const { return m_closable; }

    void open();
    ToolWindow *openInWindow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_host;
    ToolWidgetKey m_key;
    bool m_titleBarVisible = true;
    bool m_rememberGeometry = false;
    bool m_undockable = true;
    bool m_undocked = false;
    bool m_maximized = false;
    bool m_closable = true;
};
