/*
 * Turns the raw mouse and hover events of one widget into state flags and signals by filtering its
 * events. Hover and left button changes feed updateTint, which works out the highlight colour; the
 * Paint branch then fills the widget with it if highlighting is on. Handled hover, press and
 * release events stop here and don't reach the widget's own handlers.
 */
#include "MouseClickWatcher.h"

#include "ColorUtil.h"
#include "MPalette.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

MouseClickWatcher::MouseClickWatcher(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->setAttribute(Qt::WA_Hover);
    widget->installEventFilter(this);
}

MouseClickWatcher::~MouseClickWatcher()
{
    m_widget->setAttribute(Qt::WA_Hover, false);
    m_widget->removeEventFilter(this);
}

void MouseClickWatcher::setHighlightEnabled(bool enabled)
{
    if (m_highlightEnabled == enabled)
        return;
    m_highlightEnabled = enabled;
    m_widget->update();
}

// Hover and left press each blend in one layer of the same faint overlay, white on dark palettes
// and black on light ones, so both together use two layers. A disabled widget has a fully
// transparent tint.
void MouseClickWatcher::updateTint()
{
    QColor tint(0, 0, 0, 0);
    if (m_widget->isEnabled()) {
        const QColor overlay = MPalette::forObject(m_widget)->isDark() ? QColor(255, 255, 255, 16)
                                                                       : QColor(0, 0, 0, 16);
        if (m_underMouse)
            tint = ColorUtil::blend({tint, overlay});
        if (m_leftPressed)
            tint = ColorUtil::blend({tint, overlay});
    }
    if (tint == m_tint)
        return;
    m_tint = tint;
    if (m_highlightEnabled)
        m_widget->update();
}

bool MouseClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return handleHover(event);
    case QEvent::EnabledChange:
        updateTint();
        break;
    default:
        break;
    }
    // From here on a disabled widget gets its events unfiltered; hover and EnabledChange are dealt
    // with above so that the state stays current.
    if (!m_widget->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return handleMouse(event);
    // The filter runs before the widget's own paint handler, and returning false lets the widget
    // then draw over the tint.
    case QEvent::Paint:
        if (m_highlightEnabled) {
            QPainter painter(m_widget);
            painter.fillRect(m_widget->rect(), m_tint);
        }
        return false;
    default:
        return false;
    }
}

bool MouseClickWatcher::handleHover(QEvent *event)
{
    bool underMouse = event->type() == QEvent::HoverEnter;
    // A move is checked against the widget's rectangle, so a position outside it ends the hover
    // without waiting for HoverLeave.
    if (event->type() == QEvent::HoverMove) {
        const QPoint position = static_cast<QHoverEvent *>(event)->position().toPoint();
        underMouse = QRect(0, 0, m_widget->width(), m_widget->height()).contains(position);
    }
    if (underMouse != m_underMouse) {
        m_underMouse = underMouse;
        updateTint();
        emit underMouseChanged(underMouse);
    }
    return true;
}

bool MouseClickWatcher::handleMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const bool synthesised = mouse->source() != Qt::MouseEventNotSynthesized;
    const bool press = event->type() == QEvent::MouseButtonPress;
    struct Button
    {
        bool *pressed;
        void (MouseClickWatcher::*pressedChanged)(bool);
        void (MouseClickWatcher::*clicked)(QPoint);
    };
    // For other buttons the pointers stay null, so the event is swallowed without a signal.
    Button button{nullptr, nullptr, nullptr};
    if (mouse->button() == Qt::LeftButton)
        button = {&m_leftPressed, &MouseClickWatcher::leftButtonPressedChanged, &MouseClickWatcher::leftButtonClicked};
    else if (mouse->button() == Qt::RightButton)
        button = {&m_rightPressed, &MouseClickWatcher::rightButtonPressedChanged,
                  &MouseClickWatcher::rightButtonClicked};

    // Only a real change of the pressed state is reported: a release without a recorded press
    // gives no click, and neither do synthesised events.
    if (!synthesised && button.pressed && *button.pressed != press) {
        *button.pressed = press;
        updateTint();
        emit(this->*button.pressedChanged)(press);
        // The click comes after the pressed change, and only if the button is released inside the
        // widget; dragging out before release cancels it.
        const QPoint position = mouse->position().toPoint();
        if (!press && QRect(0, 0, m_widget->width(), m_widget->height()).contains(position))
            emit(this->*button.clicked)(position);
    } else {
        updateTint();
    }
    return true;
}
