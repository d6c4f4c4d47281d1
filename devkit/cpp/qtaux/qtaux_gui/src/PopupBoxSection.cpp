/*
 * Fills the exposed rectangles with a palette background, index 3 when dark and 0 otherwise. The
 * fill is square; the graphics effect installed in the constructor rounds it off.
 */
#include "PopupBoxSection.h"

#include "MPalette.h"
#include "MPaletteWatcher.h"
#include "RoundedBoxGraphicsEffect.h"

#include <QPaintEvent>
#include <QPainter>

PopupBoxSection::PopupBoxSection(QWidget *parent)
    : QWidget(parent)
{
    new MPaletteWatcher(this);
    new RoundedBoxGraphicsEffect(this);
}

void PopupBoxSection::paintEvent(QPaintEvent *event)
{
    const MPalette *palette = MPalette::forObject(this);
    const QColor fill = palette->background(palette->isDark() ? 3 : 0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect &rect : event->region())
        painter.fillRect(rect, fill);
}
