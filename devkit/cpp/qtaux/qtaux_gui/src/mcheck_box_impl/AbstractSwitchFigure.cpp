/*
 * Holds the checked flag of a switch figure and turns each repaint into one image from the
 * subclass's renderFigure(). Subclasses get their drawing input from paintParams(), which collects
 * the widget's current state.
 */
#include "AbstractSwitchFigure.h"

#include "MPalette.h"
#include "SwitchFigurePainters.h"

#include <QPainter>

#include <cmath>

namespace mcheck_box_impl {

AbstractSwitchFigure::AbstractSwitchFigure(QWidget *parent)
    : QWidget(parent)
{
    connect(MPalette::forObject(this), &MPalette::changed, this, qOverload<>(&QWidget::update));
}

QSize AbstractSwitchFigure::sizeHint() const
{
    return minimumSizeHint();
}

QSize AbstractSwitchFigure::minimumSizeHint() const
{
    const int side = figureSide();
    return QSize(side, side);
}

int AbstractSwitchFigure::figureSide() const
{
    // A font height of 16 gives a side of 17.
    return static_cast<int>(std::lround(1.0625 * fontMetrics().height()));
}

void AbstractSwitchFigure::setChecked(bool isChecked, bool isAnimationEnabled)
{
    if (isChecked == m_checked)
        return;
    m_checked = isChecked;
    // The hook runs after the flag is stored, because ToggleSwitchFigure reads isChecked() in it.
    onCheckedChanged(isAnimationEnabled);
    update();
}

void AbstractSwitchFigure::onCheckedChanged(bool)
{
}

SwitchFigurePaintParams AbstractSwitchFigure::paintParams(QSize size) const
{
    SwitchFigurePaintParams params;
    params.size = size;
    params.devicePixelRatio = devicePixelRatioF();
    params.palette = MPalette::forObject(this);
    params.enabled = isEnabled();
    params.checked = m_checked;
    return params;
}

void AbstractSwitchFigure::paintEvent(QPaintEvent *)
{
    const QSize hint = sizeHint();
    QPoint at(0, 0);
    // Spare width is split evenly: a hint of 20 in a width of 30 puts the figure at x = 5. Height
    // is considered only when there is no spare width.
    if (hint.width() < width())
        at.setX((width() - hint.width()) / 2);
    else if (hint.height() < height())
        at.setY((height() - hint.height()) / 2);
    QPainter painter(this);
    painter.drawImage(at, renderFigure(hint));
}

} // namespace mcheck_box_impl
