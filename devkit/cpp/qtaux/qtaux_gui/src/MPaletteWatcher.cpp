/*
 * Copies the palette attached to a widget into its QPalette and native window frame, at
 * construction and again whenever the palette given to the constructor reports a change. An event
 * filter on the same widget repeats the frame part on Show.
 */
#include "MPaletteWatcher.h"

#include "MPalette.h"
#include "WindowUtil.h"

#include <QEvent>
#include <QWidget>

MPaletteWatcher::MPaletteWatcher(MPalette *palette, QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
    MPalette::setForObject(palette, widget);
    connect(palette, &MPalette::changed, this, &MPaletteWatcher::apply);
    apply();
}

MPaletteWatcher::MPaletteWatcher(QWidget *widget)
    : MPaletteWatcher(MPalette::forObject(widget), widget)
{
}

void MPaletteWatcher::apply()
{
    const MPalette *palette = MPalette::forObject(m_widget);
    m_widget->setPalette(palette->qPalette());
    // A widget may have no native window yet; the Show branch of the event filter then sets the
    // frame.
    if (m_widget->windowHandle())
        setDarkWindowFrame(m_widget->windowHandle(), palette->isDark());
    const QList<QWidget *> descendants = m_widget->findChildren<QWidget *>();
    for (QWidget *descendant : descendants)
        descendant->update();
}

bool MPaletteWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Show && m_widget->windowHandle())
        setDarkWindowFrame(m_widget->windowHandle(), MPalette::forObject(m_widget)->isDark());
    return false;
}
