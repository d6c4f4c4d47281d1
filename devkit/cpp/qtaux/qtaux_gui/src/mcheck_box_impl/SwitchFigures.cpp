/*
 * Connects each figure widget to its painter: renderFigure() fills the shared parameters from the
 * widget and passes them on. The toggle switch also owns an animation whose value, from 0 to 1, is
 * the knob's position; a change of the checked flag moves that value, and each new value repaints
 * the widget.
 */
#include "SwitchFigures.h"

#include "SwitchFigurePainters.h"

#include <QVariantAnimation>

namespace mcheck_box_impl {

QImage CheckBoxFigure::renderFigure(QSize size)
{
    return paintCheckBoxFigure(paintParams(size));
}

QImage RadioButtonFigure::renderFigure(QSize size)
{
    return paintRadioButtonFigure(paintParams(size));
}

QImage RotarySwitchFigure::renderFigure(QSize size)
{
    return paintRotarySwitchFigure(paintParams(size));
}

QImage UpDownSwitchFigure::renderFigure(QSize size)
{
    return paintUpDownSwitchFigure(paintParams(size));
}

ToggleSwitchFigure::ToggleSwitchFigure(QWidget *parent)
    : AbstractSwitchFigure(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(100);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::repaint));
}

QSize ToggleSwitchFigure::sizeHint() const
{
    return minimumSizeHint();
}

QSize ToggleSwitchFigure::minimumSizeHint() const
{
    const int side = figureSide();
    return QSize(2 * side, side);
}

void ToggleSwitchFigure::setSwitchAnimationDuration(int msecs)
{
    m_animation->setDuration(msecs);
}

void ToggleSwitchFigure::setAnimationEasingCurve(const QEasingCurve &easingCurve)
{
    m_animation->setEasingCurve(easingCurve);
}

void ToggleSwitchFigure::onCheckedChanged(bool isAnimationEnabled)
{
    if (isAnimationEnabled) {
        // Turning a running animation round continues from its current value, so a switch flipped
        // halfway slides back without a jump. Only a stopped one needs start().
        m_animation->setDirection(isChecked() ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        if (m_animation->state() != QAbstractAnimation::Running)
            m_animation->start();
        return;
    }
    // Without animation the time goes straight to one end, 0 or the full duration, which sets the
    // value to 0 or 1.
    m_animation->setCurrentTime(isChecked() ? m_animation->duration() : 0);
}

QImage ToggleSwitchFigure::renderFigure(QSize size)
{
    SwitchFigurePaintParams params = paintParams(size);
    // The knob is drawn from the animation's value, as the checked flag has already changed when
    // the slide begins.
    params.progress = m_animation->currentValue().toDouble();
    return paintToggleSwitchFigure(params);
}

} // namespace mcheck_box_impl
