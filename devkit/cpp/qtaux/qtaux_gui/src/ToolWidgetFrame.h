#pragma once

#include <QPointer>
#include <QWidget>

class ToolWidgetTitleBar;

// The frame of a docked tool inside its overlay: the title bar above the tool, outlined unless it fills the
// overlay.
class ToolWidgetFrame : public QWidget
{
    Q_OBJECT

public:
    ToolWidgetFrame(QWidget *toolWidget, QWidget *parent = nullptr);
    ~ToolWidgetFrame() override;

    ToolWidgetTitleBar *titleBar() const { return m_titleBar; }

public slots:
    void onUndockRequested();
    void onCloseRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_toolWidget;
    ToolWidgetTitleBar *m_titleBar;
};
