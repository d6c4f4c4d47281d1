#include "InfoButtonOverlay.h"

#include "DpiScaler.h"
#include "FramePainting.h"
#include "InfoButton.h"
#include "MPalette.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

InfoButtonOverlay::InfoButtonOverlay(InfoButton *target)
    : QWidget(target->window())
    , m_target(target)
{
    auto *label = new QLabel(target->infoText());
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    const QSize size = sizeForAspectRatio(2.0, label);
    const QMargins m = layout->contentsMargins();
    resize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    target->installEventFilter(this);
    target->window()->installEventFilter(this);
    grabMouse();
    QCoreApplication::postEvent(target, new QEvent(QEvent::Leave));
}

QSize InfoButtonOverlay::sizeForAspectRatio(double ratio, const QWidget *widget)
{
    if (!widget->hasHeightForWidth()) {
        qCritical() << "The target must implement QWidget::hasHeightForWidth";
        return QSize(-1, -1);
    }
    int w = 1024;
    int h = widget->heightForWidth(w);
    double step = 0.1;
    QList<QSize> tried;
    for (;;) {
        if (h < 1) {
            qCritical() << "Wrong QWidget::heightForWidth():" << h;
            return QSize(-1, -1);
        }
        const QSize size(w, h);
        if (tried.contains(size) || step < 0.05)
            return size;
        tried.append(size);
        const double factor = static_cast<double>(w) / h > ratio ? 1 - step : 1 + step;
        w = static_cast<int>(w * factor);
        step *= 0.99;
        h = widget->heightForWidth(w);
    }
}

void InfoButtonOverlay::reposition()
{
    if (m_target == nullptr || parentWidget() == nullptr)
        return;
    const QPoint p = m_target->mapTo(parentWidget(), QPoint(0, 0));
    const int right = p.x() + static_cast<int>(std::lround(m_target->width() / 3.0)) - 1;
    const int bottom = p.y() + static_cast<int>(std::lround(m_target->height() / 3.0)) - 1;
    QRect rect(QPoint(0, 0), size());
    rect.moveBottomRight(QPoint(right, bottom));
    const int edge = DpiScaler(this).scale(4);
    rect.setLeft(std::max(rect.left(), edge));
    rect.setTop(std::max(rect.top(), edge));
    setGeometry(rect);
}

bool InfoButtonOverlay::eventFilter(QObject *watched, QEvent *event)
{
    const bool watchedTarget = watched == m_target;
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        reposition();
    else if (watchedTarget && event->type() == QEvent::Destroy) {
        hide();
        deleteLater();
    }
    return QWidget::eventFilter(watched, event);
}

void InfoButtonOverlay::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    deleteLater();
}

void InfoButtonOverlay::paintEvent(QPaintEvent *)
{
    if (m_target == nullptr)
        return;
    const QPalette &palette = MPalette::forObject(this)->qPalette();
    QPainter painter(this);
    painter.fillRect(rect(), palette.brush(QPalette::ToolTipBase));
    drawFrame(palette.color(QPalette::ToolTipText), &painter);
}
