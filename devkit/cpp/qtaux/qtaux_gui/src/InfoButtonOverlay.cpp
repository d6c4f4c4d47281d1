/*
 * Shows a button's information text in a bubble laid over the button's window. The constructor
 * measures a natural size about twice as wide as high, and reposition() then looks for a side of
 * the button with room for the text, falling back to covering the button. An event filter on the
 * button and its window repeats the placement whenever either moves or changes size. All geometry
 * is in the coordinates of the parent window. The bubble disposes of itself through deleteLater(),
 * on a mouse press or when the button is destroyed.
 */
#include "InfoButtonOverlay.h"

#include "DpiScaler.h"
#include "FramePainting.h"
#include "InfoButton.h"
#include "MPalette.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

InfoButtonOverlay::InfoButtonOverlay(InfoButton *target)
    : QWidget(target->window())
    , m_target(target)
{
    m_label = new QLabel(target->infoText());
    // Word wrap is what makes a QLabel report a height for width, which sizeForAspectRatio()
    // requires.
    m_label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    const QSize size = sizeForAspectRatio(2.0, m_label);
    const QMargins m = layout->contentsMargins();
    m_naturalSize = QSize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    resize(m_naturalSize);
    target->installEventFilter(this);
    target->window()->installEventFilter(this);
    grabMouse();
    // The event queue takes ownership of the event, and the button handles it once control is back
    // in the event loop.
    QCoreApplication::postEvent(target, new QEvent(QEvent::Leave));
}

// Approaches the ratio by widening or narrowing in shrinking steps. At 1024 by 16 the ratio is 64,
// so the next width is 1024 * 0.9, cut to 921. A size of -1 by -1 reports failure.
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
        // A size seen before means the search is circling the target. The step limit ends it in
        // any case, as 0.1 falls below 0.05 after 69 reductions.
        if (tried.contains(size) || step < 0.05)
            return size;
        tried.append(size);
        const double factor = static_cast<double>(w) / h > ratio ? 1 - step : 1 + step;
        w = static_cast<int>(w * factor);
        step *= 0.99;
        h = widget->heightForWidth(w);
    }
}

// Needs to run before the first show and after each change of the surroundings. Without a target
// or parent the geometry stays as it was.
void InfoButtonOverlay::reposition()
{
    if (m_target == nullptr || parentWidget() == nullptr)
        return;
    const QRect area = availableArea();
    const QPoint p = m_target->mapTo(parentWidget(), QPoint(0, 0));
    const int thirdWidth = static_cast<int>(std::lround(m_target->width() / 3.0));
    const int thirdHeight = static_cast<int>(std::lround(m_target->height() / 3.0));
    // The bubble overlaps a third of the target on the side it stands.
    const int leftSideRight = p.x() + thirdWidth - 1;
    // For a button 30 wide at x = 100, a bubble on the left ends at 109 and one on the right
    // starts at 120. The -1 above is there because QRect's right and bottom edges are inclusive.
    const int rightSideLeft = p.x() + m_target->width() - thirdWidth;
    const int aboveBottom = p.y() + thirdHeight - 1;
    const int belowTop = p.y() + m_target->height() - thirdHeight;
    const int centreY = p.y() + m_target->height() / 2;

    struct Side
    {
        QRect room;
        std::function<QPoint(const QSize &)> topLeft;
    };
    // The order is the preference: above, below, left, right. The lambdas hold references to
    // locals, so they must not outlive this call.
    const std::array<Side, 4> sides{{
        {QRect(area.topLeft(), QPoint(area.right(), aboveBottom)),
         [&](const QSize &s) { return QPoint(leftSideRight - s.width() + 1, aboveBottom - s.height() + 1); }},
        {QRect(QPoint(area.left(), belowTop), area.bottomRight()),
         [&](const QSize &s) { return QPoint(leftSideRight - s.width() + 1, belowTop); }},
        {QRect(area.topLeft(), QPoint(leftSideRight, area.bottom())),
         [&](const QSize &s) { return QPoint(leftSideRight - s.width() + 1, centreY - s.height() / 2); }},
        {QRect(QPoint(rightSideLeft, area.top()), area.bottomRight()),
         [&](const QSize &s) { return QPoint(rightSideLeft, centreY - s.height() / 2); }},
    }};
    QRect rect;
    QRect bounds = area;
    for (const Side &side : sides) {
        if (side.room.isEmpty())
            continue;
        if (const std::optional<QSize> size = sizeFittingRoom(side.room.size())) {
            rect = QRect(side.topLeft(*size), *size);
            // Clamping to the chosen side's room, not the whole area, keeps the bubble from
            // sliding further over the button.
            bounds = side.room;
            break;
        }
    }
    if (rect.isNull()) {
        // No side holds the whole text: over the target, and cut to the area's height when even that is short.
        const int width = std::max(1, area.width());
        const QSize size = sizeFittingRoom(area.size())
                               .value_or(QSize(width, std::max(oneLineHeight(),
                                                               std::min(bubbleHeightForWidth(width), area.height()))));
        rect = QRect(sides.front().topLeft(size), size);
    }
    // The outer max makes the left edge win when the bubble is wider than the bounds. With bounds
    // 0..199 and a width of 80, a left edge of 150 moves to 199 - 80 + 1 = 120.
    rect.moveLeft(std::max(bounds.left(), std::min(rect.left(), bounds.right() - rect.width() + 1)));
    rect.moveTop(std::max(bounds.top(), std::min(rect.top(), bounds.bottom() - rect.height() + 1)));
    setGeometry(rect);
}

QRect InfoButtonOverlay::availableArea() const
{
    QRect area = parentWidget()->rect();
    if (const QScreen *screen = parentWidget()->screen()) {
        const QRect available = screen->availableGeometry();
        // Only the origin needs mapping to window coordinates. The intersection drops any part of
        // the window that lies off the screen.
        area &= QRect(parentWidget()->mapFromGlobal(available.topLeft()), available.size());
    }
    const int edge = DpiScaler(this).scale(4);
    return area.marginsRemoved(QMargins(edge, edge, edge, edge));
}

// Returns the natural width if its height fits, otherwise the narrowest wider size that does, or
// nothing if even the full room is too low.
std::optional<QSize> InfoButtonOverlay::sizeFittingRoom(const QSize &room) const
{
    // Narrower than its longest word, the text would run over the bubble's edge.
    const int least = std::min(m_naturalSize.width(), longestWordWidth());
    if (room.width() < least)
        return std::nullopt;
    int narrow = std::max(least, std::min(m_naturalSize.width(), room.width()));
    if (bubbleHeightForWidth(narrow) <= room.height())
        return QSize(narrow, bubbleHeightForWidth(narrow));
    int wide = room.width();
    if (bubbleHeightForWidth(wide) > room.height())
        return std::nullopt;
    // Heights fall as widths grow: the narrowest fitting width keeps the bubble nearest its own shape.
    while (wide - narrow > 1) {
        // Throughout the search narrow is too tall and wide fits, so wide is the answer once they
        // are neighbours. From 200 and 300, the first probe is 250.
        const int middle = narrow + (wide - narrow) / 2;
        (bubbleHeightForWidth(middle) <= room.height() ? wide : narrow) = middle;
    }
    return QSize(wide, bubbleHeightForWidth(wide));
}

int InfoButtonOverlay::bubbleHeightForWidth(int width) const
{
    // The layout's total includes its margins, so the result compares directly with the height of
    // a room.
    return layout()->totalHeightForWidth(width);
}

int InfoButtonOverlay::longestWordWidth() const
{
    const QFontMetrics metrics = m_label->fontMetrics();
    int widest = 0;
    for (const QString &word : m_label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // Everything between the bubble's edge and the text is added, plus one spare pixel, so the
    // result is a bubble width, not a text width.
    const QMargins m = layout()->contentsMargins();
    return widest + m.left() + m.right() + m_label->contentsMargins().left() + m_label->contentsMargins().right()
           + 2 * m_label->margin() + 1;
}

// Lower limit for the fallback size, so that a very low window still leaves one line readable.
int InfoButtonOverlay::oneLineHeight() const
{
    const QMargins m = layout()->contentsMargins();
    return m_label->fontMetrics().height() + m.top() + m.bottom();
}

bool InfoButtonOverlay::eventFilter(QObject *watched, QEvent *event)
{
    const bool watchedTarget = watched == m_target;
    // A window move matters even though the button stays put inside it, because the on-screen part
    // of the window may change.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        reposition();
    else if (watchedTarget && event->type() == QEvent::Destroy) {
        // Deletion waits for the event loop, so the bubble is hidden at once.
        hide();
        deleteLater();
    }
    return QWidget::eventFilter(watched, event);
}

void InfoButtonOverlay::mousePressEvent(QMouseEvent *event)
{
    // Ignoring the press lets Qt pass it on to the parent widget. Deletion is deferred because
    // this object is still running its own handler.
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
