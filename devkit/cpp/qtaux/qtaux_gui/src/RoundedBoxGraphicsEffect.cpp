/*
 * Draws a widget through an off-screen image so that its corners can be cut smoothly. Each draw
 * finds the visible region, renders the widget there, multiplies the result by a rounded mask,
 * adds the outline and copies the region to the painter. Image and mask are kept between draws:
 * the image is replaced when the device size changes, and both are dropped when the scaling does.
 */
#include "RoundedBoxGraphicsEffect.h"

#include "FramePainting.h"
#include "MPalette.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include <cmath>

RoundedBoxGraphicsEffect::RoundedBoxGraphicsEffect(QWidget *widget)
    : QGraphicsEffect(widget)
    , m_widget(widget)
    , m_scaler(widget)
{
    widget->setGraphicsEffect(this);
}

int RoundedBoxGraphicsEffect::radius() const
{
    return int(std::ceil(m_scaler.scale(6)));
}

QRegion RoundedBoxGraphicsEffect::visibleRegion(const QWidget *widget)
{
    QRegion region(0, 0, widget->width(), widget->height());
    if (widget->isWindow())
        return region;
    for (const QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // Mapping the ancestor's origin gives its rectangle in widget coordinates. A widget 100
        // wide at x = -30 in a parent 50 wide sees that parent at 30, so columns 30 to 79 remain.
        region &= QRect(widget->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow())
            break;
    }
    return region;
}

void RoundedBoxGraphicsEffect::draw(QPainter *painter)
{
    const DpiScaler scaler(m_widget);
    if (!(scaler == m_scaler)) {
        m_scaler = scaler;
        m_image = QImage();
        m_mask = QPixmap();
    }
    const double dpr = m_scaler.devicePixelRatio();
    const QSize deviceSize(int(std::round(m_widget->width() * dpr)), int(std::round(m_widget->height() * dpr)));
    if (m_image.size() != deviceSize)
        m_image = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(dpr);
    if (m_mask.isNull())
        buildMask();
    const QRegion region = visibleRegion(m_widget);
    renderWidget(region);

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect &rect : region) {
        // The image is addressed in device pixels but the target in logical ones: at a ratio of
        // 1.5, x = 10 and width 20 become 15 and 30.
        const QRect source(int(std::round(rect.x() * dpr)), int(std::round(rect.y() * dpr)),
                           int(std::round(rect.width() * dpr)), int(std::round(rect.height() * dpr)));
        painter->drawImage(rect, m_image, source);
    }
}

void RoundedBoxGraphicsEffect::renderWidget(const QRegion &region)
{
    const double dpr = m_scaler.devicePixelRatio();
    const int r = radius();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(region, Qt::ReplaceClip);
    const QPainter::CompositionMode mode = painter.compositionMode();
    // The image is reused, so old pixels in the region must be erased before the widget is
    // rendered over them.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect &rect : region)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(mode);
    // The offset puts the region back at its own place in the image; without it, a partly hidden
    // widget would be drawn from the top left corner. Leaving out DrawWindowBackground means the
    // widget's window background is not painted.
    m_widget->render(&painter, region.boundingRect().topLeft(), region,
                     QWidget::DrawChildren | QWidget::IgnoreMask);

    // One more than the radius, so the whole curve lies in the corner patches, which are not
    // tiled. A radius of 6 gives 7, or 11 mask pixels at a ratio of 1.5.
    const int a = r + 1;
    const int sourceMargin = int(std::round(a * dpr));
    // DestinationIn keeps the rendered pixels in proportion to the mask's alpha, which clears the
    // corners.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    qDrawBorderPixmap(&painter, QRect(0, 0, m_widget->width(), m_widget->height()), QMargins(a, a, a, a), m_mask,
                      m_mask.rect(), QMargins(sourceMargin, sourceMargin, sourceMargin, sourceMargin),
                      QTileRules(Qt::RepeatTile, Qt::RepeatTile));
    painter.setCompositionMode(mode);

    const QColor outline = MPalette::forObject(m_widget)->isDark() ? QColor(255, 255, 255, 0x60)
                                                                    : QColor(0, 0, 0, 0x80);
    // Drawn after the mask with the normal mode restored, so the mask doesn't cut the outline.
    drawRoundedFrame(&painter, QRectF(0, 0, m_widget->width(), m_widget->height()), r, outline, 1.5 / dpr, QColor());
}

void RoundedBoxGraphicsEffect::buildMask()
{
    const double dpr = m_scaler.devicePixelRatio();
    const int r = radius();
    // The mask's size depends on the radius alone, so one mask serves any widget size. A radius of
    // 6 gives 60 logical units, and at a ratio of 1.5 a pixmap 90 pixels wide.
    const int s = 10 * r;
    const int side = int(std::round(s * dpr));
    m_mask = QPixmap(side, side);
    m_mask.fill(Qt::transparent);
    m_mask.setDevicePixelRatio(dpr);
    QPainter painter(&m_mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The pen width still insets the shape, as it does for the outline drawn over it.
    const double inset = 1.5 / dpr / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0, 0, s, s).adjusted(inset, inset, -inset, -inset), r, r, Qt::AbsoluteSize);
}
