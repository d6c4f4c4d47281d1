#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

// Covers its parent window (or a main window's central widget), dims it, and hosts one widget on top, centred or
// near a point. It goes on Escape, optionally on a click beside the hosted widget, and with the hosted widget.
class OverlayWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRelayoutDelayMs = 10;

    explicit OverlayWidget(QWidget *parent);
    ~OverlayWidget() override;

    // Hosts the widget at pos in overlay coordinates, (0, 0) meaning centred; the previous one is deleted.
    void setHostedWidget(QWidget *widget, const QPoint &pos = QPoint());
    QWidget *hostedWidget() const { return m_hostedWidget; }
    bool isHostedWidgetCurrentlyMaximized() const { return m_currentlyMaximized; }
    void setHostedWidgetMaximized(bool maximized);
    void setCloseOnClickOutside(bool close) { m_closeOnClickOutside = close; }
    void setCloseOnEscape(bool close) { m_closeOnEscape = close; }
    void setCloseButtonVisible(bool visible);

    QRect hostedWidgetGeometry();
    void updateHostedWidgetGeometry();

signals:
    void hostedWidgetCurrentlyMaximizedChanged(bool isHostedWidgetCurrentlyMaximized);

public slots:
    void onClicked(QPoint pos);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void fitToParent();
    QWidget *focusRoot() const;

    QPointer<QWidget> m_hostedWidget;
    QPoint m_hostedWidgetPos;
    bool m_hostedWidgetMaximized = false;
    bool m_currentlyMaximized = false;
    bool m_closeOnClickOutside = false;
    bool m_closeOnEscape = true;
    int m_margin;
    QPointer<QTimer> m_relayoutTimer;
    bool m_escapePressed = false;
};
