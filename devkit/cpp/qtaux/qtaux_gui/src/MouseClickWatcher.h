#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>

class QWidget;

// Makes a widget a clickable area: reports clicks, pressed states and hovering as signals, swallows the raw mouse
// and hover events, and can paint a hover and press tint behind the widget.
class MouseClickWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MouseClickWatcher(QWidget *widget);
    ~MouseClickWatcher() override;

    bool isUnderMouse() const { return m_underMouse; }
    bool isLeftButtonPressed() const { return m_leftPressed; }
    const QColor &tint() const { return m_tint; }
    void setHighlightEnabled(bool enabled);

signals:
    void leftButtonClicked(QPoint pos);
    void rightButtonClicked(QPoint pos);
    void underMouseChanged(bool isUnderMouse);
    void leftButtonPressedChanged(bool isLeftButtonPressed);
    void rightButtonPressedChanged(bool isRightButtonPressed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleHover(QEvent *event);
    bool handleMouse(QEvent *event);
    void updateTint();

    QWidget *m_widget;
    QColor m_tint = QColor(0, 0, 0, 0);
    bool m_highlightEnabled = false;
    bool m_underMouse = false;
    bool m_leftPressed = false;
    bool m_rightPressed = false;
};
