/*
 * Converts lengths designed for 96 DPI by multiplying with the device's logical DPI and dividing
 * by 96. The whole-number size, point and margin methods rest on scale, so a length gives the same
 * result in both directions and squares stay square. The pixel ratio is carried along but takes no
 * part in scaling; only deviceDpi multiplies by one.
 */
#include "DpiScaler.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <cmath>

namespace {

constexpr int kDesignDpi = 96;

} // namespace

DpiScaler::DpiScaler(int dpiX, int dpiY, double devicePixelRatio)
    : m_dpiX(dpiX)
    , m_dpiY(dpiY)
    , m_devicePixelRatio(devicePixelRatio)
{
}

// X servers report the DPI they were configured with, so the device's values are used as they are.
DpiScaler::DpiScaler(const QPaintDevice *device)
    : DpiScaler(device->logicalDpiX(), device->logicalDpiY(), device->devicePixelRatio())
{
}

int DpiScaler::scale(int v) const
{
    // Computed in double so that halves can be rounded: 10 at 120 DPI is 12.5 and gives 13, -10
    // gives -13.
    return int(std::round(double(v) * m_dpiY / kDesignDpi));
}

double DpiScaler::scaleF(double v) const
{
    return v * m_dpiX / kDesignDpi;
}

int DpiScaler::unscale(int v) const
{
    // Integer division truncates: 13 at 120 DPI is 10.4 and gives 10.
    return v * kDesignDpi / m_dpiX;
}

QSize DpiScaler::scaleSize(const QSize &size) const
{
    return QSize(scale(size.width()), scale(size.height()));
}

QPoint DpiScaler::scaleSize(const QPoint &point) const
{
    return QPoint(scale(point.x()), scale(point.y()));
}

QSize DpiScaler::size(int width, int height) const
{
    return QSize(scale(width), scale(height));
}

QSize DpiScaler::squareSize(int v) const
{
    return size(v, v);
}

QSizeF DpiScaler::scaleSizeF(const QSizeF &size) const
{
    return QSizeF(size.width() * m_dpiX / kDesignDpi, size.height() * m_dpiY / kDesignDpi);
}

QMargins DpiScaler::scaleMargins(const QMargins &margins) const
{
    return QMargins(scale(margins.left()), scale(margins.top()), scale(margins.right()), scale(margins.bottom()));
}

QMargins DpiScaler::margins(int horizontal, int vertical) const
{
    return QMargins(scale(horizontal), scale(vertical), scale(horizontal), scale(vertical));
}

QMargins DpiScaler::uniformMargins(int v) const
{
    return margins(v, v);
}

int DpiScaler::deviceDpi(const QPaintDevice *device)
{
    // A logical DPI of 96 at a ratio of 1.5 gives 144; fractions are cut off.
    if (device)
        return int(device->logicalDpiX() * device->devicePixelRatio());
    // Without an application object or a screen there is nothing to ask, so the design DPI is the
    // answer.
    if (!QGuiApplication::instance() || !QGuiApplication::primaryScreen())
        return kDesignDpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return int(screen->logicalDotsPerInch() * screen->devicePixelRatio());
}
