/*
 * Answers how a button looks, working out colours from the button's state and its palette at each
 * call. The base class gives the framed look, the light style turns it flat, and the info and
 * title bar styles adjust sizes and corners on top of that. Each instance() returns one static
 * object shared by its callers, so a style must not store anything about a single button.
 */
#include "MButtonStyleBase.h"

#include "ColorUtil.h"
#include "MPalette.h"

#include <QAbstractButton>

namespace {

bool isHovered(const QAbstractButton *button)
{
    return button->testAttribute(Qt::WA_UnderMouse);
}

} // namespace

MButtonStyleBase *MButtonStyleBase::instance()
{
    static MButtonStyleBase style;
    return &style;
}

QColor MButtonStyleBase::iconColor(const QAbstractButton *) const
{
    return QColor();
}

bool MButtonStyleBase::isVertical() const
{
    return false;
}

QFont MButtonStyleBase::buttonFont(const QAbstractButton *button) const
{
    return button->font();
}

QColor MButtonStyleBase::textColor(const QAbstractButton *button) const
{
    const MPalette *p = MPalette::forObject(button);
    if (!button->isEnabled())
        return p->text(5);
    return p->text(isHovered(button) ? 0 : 1);
}

QColor MButtonStyleBase::frameColor(const QAbstractButton *button) const
{
    QColor colour = textColor(button);
    // An enabled button's frame is the text colour at half its alpha, so 255 becomes 127; a
    // disabled one keeps the full alpha.
    if (button->isEnabled())
        colour.setAlpha(colour.alpha() / 2);
    return colour;
}

QColor MButtonStyleBase::backgroundColor(const QAbstractButton *button) const
{
    const MPalette *p = MPalette::forObject(button);
    const bool dark = p->isDark();
    if (!button->isEnabled())
        return p->background(dark ? 2 : 1);
    const QColor overlay = dark ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
    QList<QColor> layers{p->background(dark ? 3 : 2)};
    // Each state that holds adds one more faint layer, so a checked button that is also hovered
    // gets two and stands out more than either alone.
    for (bool on : {button->isChecked(), isHovered(button), button->isDown()}) {
        if (on)
            layers << overlay;
    }
    return ColorUtil::blend(layers);
}

QSize MButtonStyleBase::iconSize() const
{
    return QSize(16, 16);
}

QSize MButtonStyleBase::minimumButtonSize() const
{
    return QSize(48, 28);
}

QMargins MButtonStyleBase::contentMargins() const
{
    return QMargins(14, 2, 14, 2);
}

double MButtonStyleBase::frameWidth() const
{
    // At a scale of 1.5 this comes to exactly one pixel.
    return 2.0 / 3.0;
}

double MButtonStyleBase::cornerRadius() const
{
    return 6;
}

MButtonStyleLight *MButtonStyleLight::instance()
{
    static MButtonStyleLight style;
    return &style;
}

QColor MButtonStyleLight::textColor(const QAbstractButton *button) const
{
    const MPalette *p = MPalette::forObject(button);
    if (!button->isEnabled())
        return p->text(5);
    if (button->isChecked())
        return Qt::white;
    return p->text(isHovered(button) ? 0 : 1);
}

QColor MButtonStyleLight::backgroundColor(const QAbstractButton *button) const
{
    const MPalette *p = MPalette::forObject(button);
    // Pressed wins over checked. A disabled button skips this test but still gets the accent fill
    // when checked.
    if (button->isEnabled() && button->isDown())
        return p->text(5);
    if (!button->isChecked())
        return Qt::transparent;
    if (isHovered(button))
        return p->accent().lighter(110);
    return p->accent();
}

QSize MButtonStyleLight::minimumButtonSize() const
{
    // iconSize is virtual, so the title bar style gets its 24 x 24 minimum from here without an
    // override.
    return iconSize();
}

QMargins MButtonStyleLight::contentMargins() const
{
    return QMargins(4, 4, 4, 4);
}

double MButtonStyleLight::frameWidth() const
{
    return 0;
}

InfoButtonStyle *InfoButtonStyle::instance()
{
    static InfoButtonStyle style;
    return &style;
}

QMargins InfoButtonStyle::contentMargins() const
{
    return QMargins(2, 2, 2, 2);
}

double InfoButtonStyle::cornerRadius() const
{
    // Larger than half the button on purpose of shape: a 16 icon with margins of 2 makes a side of
    // 20, and MButton cuts the radius to 10, which gives a circle.
    return iconSize().width();
}

MButtonStyleTitleBar *MButtonStyleTitleBar::instance()
{
    static MButtonStyleTitleBar style;
    return &style;
}

QSize MButtonStyleTitleBar::iconSize() const
{
    return QSize(24, 24);
}

QMargins MButtonStyleTitleBar::contentMargins() const
{
    return QMargins(4, 4, 4, 4);
}

double MButtonStyleTitleBar::cornerRadius() const
{
    return 0;
}
