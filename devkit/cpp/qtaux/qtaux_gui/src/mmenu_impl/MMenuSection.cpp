/*
 * Stacks menu rows without gaps in a vertical layout and draws the lines between them itself. The
 * rows are read from the layout at paint time, so hidden ones get no line.
 */
#include "MMenuSection.h"

#include "ActionWidget.h"
#include "DpiScaler.h"
#include "MPalette.h"

#include <QAction>
#include <QPainter>
#include <QVBoxLayout>

namespace mmenu_impl {

MMenuSection::MMenuSection(QWidget *parent)
    : PopupBoxSection(parent)
{
    setMinimumWidth(DpiScaler(this).scale(140));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

MMenuSection::~MMenuSection() = default;

void MMenuSection::addWidget(QWidget *widget)
{
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    if (box == nullptr) {
        qCritical() << "QVBoxLayout expected";
        return;
    }
    widget->setParent(this);
    // A widget already in the layout is taken out first, so adding it again moves it to the end
    // instead of listing it twice.
    box->removeWidget(widget);
    box->insertWidget(-1, widget, 0);
}

void MMenuSection::paintEvent(QPaintEvent *event)
{
    PopupBoxSection::paintEvent(event);
    QLayout *box = layout();
    if (box == nullptr)
        return;
    const QColor colour = MPalette::forObject(this)->isDark() ? QColor::fromRgba(0x20FFFFFF)
                                                              : QColor::fromRgba(0x18000000);
    QPainter painter(this);
    // One device pixel wide at any ratio: at ratio 2 the pen is 0.5 wide.
    painter.setPen(QPen(colour, 1.0 / devicePixelRatioF()));
    for (int i = 0; i < box->count(); ++i) {
        QWidget *widget = box->itemAt(i)->widget();
        if (widget == nullptr || !widget->isVisible())
            continue;
        const QRect geometry = widget->geometry();
        auto *row = qobject_cast<ActionWidget *>(widget);
        // A separator row is filled over its whole area. For other rows right() + 1 takes the line
        // to the full width, since right() is inclusive: 139 for a row 140 wide at 0.
        if (row != nullptr && row->action() != nullptr && row->action()->isSeparator())
            painter.fillRect(geometry, colour);
        else
            painter.drawLine(QPointF(geometry.left(), geometry.top()), QPointF(geometry.right() + 1, geometry.top()));
    }
}

} // namespace mmenu_impl
