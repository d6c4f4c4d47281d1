/*
 * Wraps one content widget so that the scroll area answers size questions as the content would and
 * mirrors its window title. Replacing the content moves the title connection to the new widget.
 */
#include "MScrollArea.h"

#include "MScrollBar.h"

#include <QEvent>

MScrollArea::MScrollArea(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setWidget(content);
    setFrameStyle(0);
    setVerticalScrollBar(new MScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, this));
    setWidgetResizable(true);
}

void MScrollArea::setWidget(QWidget *widget)
{
    // QScrollArea deletes the old content when a new one is set, so the title link is dropped
    // first.
    if (QWidget *previous = this->widget()) {
        disconnect(previous, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        setWindowTitle(QString());
    }
    QScrollArea::setWidget(widget);
    if (widget) {
        connect(widget, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        setWindowTitle(widget->windowTitle());
    }
}

QSize MScrollArea::sizeHint() const
{
    return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
}

QSize MScrollArea::minimumSizeHint() const
{
    return widget() ? widget()->minimumSizeHint() : QSize(-1, -1);
}

int MScrollArea::heightForWidth(int width) const
{
    return widget() ? widget()->heightForWidth(width) : QWidget::heightForWidth(width);
}

bool MScrollArea::hasHeightForWidth() const
{
    return widget() ? widget()->hasHeightForWidth() : QWidget::hasHeightForWidth();
}

bool MScrollArea::viewportEvent(QEvent *event)
{
    // The area's hints come from its content, so a layout change there must also make the parent
    // layout ask again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}
