/*
 * Concrete figures for AbstractSwitchFigure, which keeps the checked flag and calls renderFigure()
 * on each paint. Four of them draw only from that flag; the toggle switch also keeps an animated
 * position.
 */
#pragma once

#include "AbstractSwitchFigure.h"

#include <QEasingCurve>

class QVariantAnimation;

namespace mcheck_box_impl {

class CheckBoxFigure : public AbstractSwitchFigure
{
    Q_OBJECT

public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage renderFigure(QSize size) override;
};

class RadioButtonFigure : public AbstractSwitchFigure
{
    Q_OBJECT

public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage renderFigure(QSize size) override;
};

// A triangle that points right when unchecked and sits in the lower right corner when checked.
class RotarySwitchFigure : public AbstractSwitchFigure
{
    Q_OBJECT

public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage renderFigure(QSize size) override;
};

// An open arrow that points down when checked and up otherwise.
class UpDownSwitchFigure : public AbstractSwitchFigure
{
    Q_OBJECT

public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage renderFigure(QSize size) override;
};

// A track twice as wide as high whose knob slides between its ends.
class ToggleSwitchFigure : public AbstractSwitchFigure
{
    Q_OBJECT

public:
    explicit ToggleSwitchFigure(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QVariantAnimation *animation() const { return m_animation; }

public slots:
    // In milliseconds; 100 until this is called.
    void setSwitchAnimationDuration(int msecs);
    void setAnimationEasingCurve(const QEasingCurve &easingCurve);

protected:
    // Slides the knob to its new end, or places it there at once when animation is off.
    void onCheckedChanged(bool isAnimationEnabled) override;
    QImage renderFigure(QSize size) override;

private:
    // A child object of this widget, deleted with it.
    QVariantAnimation *m_animation;
};

} // namespace mcheck_box_impl
