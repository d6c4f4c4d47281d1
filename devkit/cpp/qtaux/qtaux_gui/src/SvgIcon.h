#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class DpiScaler;
class MPalette;
class QIcon;

// An icon kept as the bytes of an SVG document and rendered at the exact size it is needed.
class SvgIcon
{
public:
    SvgIcon() = default;

    static SvgIcon fromData(const QByteArray &data);
    static SvgIcon fromFile(const QString &path);
    bool load(const QString &path);

    bool isNull() const { return m_data.isEmpty(); }
    const QByteArray &data() const { return m_data; }
    QString toString() const;
    bool operator==(const SvgIcon &other) const = default;

    QImage toImage(const QSize &size, Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
    // Scales the logical size for the device, renders at its device pixels and keeps its pixel ratio.
    QImage toImage(const QSizeF &logicalSize, const DpiScaler &scaler,
                   Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
    QIcon toIcon(MPalette *palette = nullptr) const;

private:
    explicit SvgIcon(const QByteArray &data);

    QByteArray m_data;
};
