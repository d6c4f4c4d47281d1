/*
 * Draws an SVG document for QIcon at whatever size and pixel ratio is asked for. paint() and
 * pixmap() both end in scaledPixmap(), which renders, runs the grey test if it has no result yet,
 * and tints a grey drawing for the mode. The renderer, palette pointer, key and grey result sit in
 * one IconData block that clones share. A document that fails to parse leaves the engine null:
 * isNull() is true and pixmaps come back empty.
 */
#include "SvgIconEngine.h"

#include "HslImageAdjuster.h"
#include "MPalette.h"
#include "SvgIcon.h"

#include <QDebug>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <utility>

namespace {

QMessageLogger engineLogger(const char *function)
{
    return QMessageLogger("devkit/cpp/qtaux/qtaux_gui/src/SvgIconEngine", 0, function);
}

// Transparent pixels are 0, 0, 0 in the premultiplied format and so count as grey; one pixel such
// as 10, 10, 11 makes the whole drawing coloured.
bool isAllGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                return false;
        }
    }
    return true;
}

QColor tintFor(const MPalette &palette, QIcon::Mode mode)
{
    switch (mode) {
    case QIcon::Disabled:
        return palette.text(2);
    case QIcon::Selected:
        return palette.qPalette().color(QPalette::HighlightedText);
    case QIcon::Normal:
    case QIcon::Active:
        break;
    }
    return palette.text(0);
}

} // namespace

SvgIconEngine::SvgIconEngine(const SvgIcon &icon, MPalette *palette)
    : m_data(std::make_shared<IconData>())
{
    m_data->renderer = std::make_unique<QSvgRenderer>(icon.data());
    m_data->palette = palette;
    if (m_data->renderer->isValid()) {
        m_data->renderer->setAspectRatioMode(Qt::KeepAspectRatio);
        m_data->key = QString::fromLatin1(QCryptographicHash::hash(icon.data(), QCryptographicHash::Md5));
    } else {
        m_data->key = QStringLiteral("NULL");
    }
}

SvgIconEngine::SvgIconEngine(std::shared_ptr<IconData> data)
    : m_data(std::move(data))
{
}

SvgIconEngine::~SvgIconEngine() = default;

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (!m_data->renderer->isValid())
        return size;
    // A 48 by 24 drawing asked for at 32 by 32 reports 32 by 16.
    return m_data->renderer->defaultSize().scaled(size, Qt::KeepAspectRatio);
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

void SvgIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    engineLogger(Q_FUNC_INFO).critical() << "SvgIconEngine::addPixmap is not supported";
}

void SvgIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    engineLogger(Q_FUNC_INFO).critical() << "SvgIconEngine::addFile is not supported";
}

QString SvgIconEngine::key() const
{
    return m_data->key;
}

QIconEngine *SvgIconEngine::clone() const
{
    return new SvgIconEngine(m_data);
}

bool SvgIconEngine::read(QDataStream &in)
{
    engineLogger(Q_FUNC_INFO).critical() << "SvgIconEngine::read is not supported";
    return false;
}

bool SvgIconEngine::write(QDataStream &out) const
{
    engineLogger(Q_FUNC_INFO).critical() << "SvgIconEngine::write is not supported";
    return false;
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return {};
}

QString SvgIconEngine::iconName()
{
    return {};
}

bool SvgIconEngine::isNull()
{
    return !m_data->renderer->isValid();
}

QPixmap SvgIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (!m_data->renderer->isValid())
        return {};
    // The palette is looked up on each rendering; a null or since destroyed one falls back to the
    // application's.
    const MPalette *palette = m_data->palette ? m_data->palette.data()
                                              : MPalette::forObject(QCoreApplication::instance());
    // The size is in logical units: 15 at scale 1.5 is 22.5 and rounds to 23 device pixels.
    const QSize pixelSize(int(std::round(size.width() * scale)), int(std::round(size.height() * scale)));
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With the ratio set before the painter starts, the painter works in logical units, so
    // render() gets the unscaled size.
    image.setDevicePixelRatio(scale);
    {
        // The block ends the painter before the image is read and moved from.
        QPainter painter(&image);
        m_data->renderer->render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    // Only the first rendering is tested; its answer holds for every later size, mode and state.
    if (m_data->greyKind == IconData::Unknown)
        m_data->greyKind = isAllGrey(image) ? IconData::Grey : IconData::Coloured;
    if (m_data->greyKind == IconData::Grey)
        image = HslImageAdjuster(0, 0, 0, tintFor(*palette, mode)).adjusted(image);
    return QPixmap::fromImage(std::move(image));
}
