/*
 * Holds SVG source bytes and turns them into images or icons on demand. The factories check that
 * the data parses and return an empty icon after logging if it doesn't. Rendering parses the
 * stored bytes again on each call, so no renderer is kept between calls.
 */
#include "SvgIcon.h"

#include "DpiScaler.h"
#include "SvgIconEngine.h"
#include "misc/FileUtil.h"

#include <QDebug>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

QMessageLogger svgIconLogger(const char *function)
{
    return QMessageLogger("devkit/cpp/qtaux/qtaux_gui/src/SvgIcon", 0, function);
}

} // namespace

SvgIcon::SvgIcon(const QByteArray &data)
    : m_data(data)
{
}

SvgIcon SvgIcon::fromData(const QByteArray &data)
{
    if (!QSvgRenderer(data).isValid()) {
        svgIconLogger(Q_FUNC_INFO).critical() << "Invaid svg data";
        return {};
    }
    return SvgIcon(data);
}

SvgIcon SvgIcon::fromFile(const QString &path)
{
    QByteArray data;
    if (!FileUtil::readAll(path, &data)) {
        svgIconLogger(Q_FUNC_INFO).critical() << "Cannot read svg file:" << path;
        return {};
    }
    return fromData(data);
}

bool SvgIcon::load(const QString &path)
{
    const SvgIcon icon = fromFile(path);
    // On failure the current icon stays as it was.
    if (icon.isNull())
        return false;
    *this = icon;
    return true;
}

QString SvgIcon::toString() const
{
    return QStringLiteral("SvgIcon(%1 bytes)").arg(m_data.size());
}

QImage SvgIcon::toImage(const QSize &size, Qt::AspectRatioMode mode) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and this blank image is also the result for invalid
    // data.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(m_data);
    if (!renderer.isValid()) {
        svgIconLogger(Q_FUNC_INFO).critical() << "Cannot render svg. Blank QImage will be returned.";
        return image;
    }
    renderer.setAspectRatioMode(mode);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage SvgIcon::toImage(const QSizeF &logicalSize, const DpiScaler &scaler, Qt::AspectRatioMode mode) const
{
    // If scaling gives 20 by 20 and the ratio is 2, the image has 40 by 40 pixels and still counts
    // as 20 by 20 when drawn.
    const QSizeF scaled = scaler.scaleSizeF(logicalSize) * scaler.devicePixelRatio();
    QImage image = toImage(QSize(int(std::round(scaled.width())), int(std::round(scaled.height()))), mode);
    image.setDevicePixelRatio(scaler.devicePixelRatio());
    return image;
}

QIcon SvgIcon::toIcon(MPalette *palette) const
{
    if (isNull())
        return {};
    // QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(*this, palette));
}
