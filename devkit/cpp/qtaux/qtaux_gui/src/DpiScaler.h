#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QSizeF>

class QPaintDevice;

// Turns the kit's design pixels, drawn at 96 DPI, into a device's pixels: whole values by the vertical DPI,
// rounding halves away from zero, real values by each axis's own DPI.
class DpiScaler
{
public:
    DpiScaler() = default;
    DpiScaler(int dpiX, int dpiY, double devicePixelRatio);
    explicit DpiScaler(const QPaintDevice *device);

    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }
    double devicePixelRatio() const { return m_devicePixelRatio; }

    int scale(int v) const;
    double scaleF(double v) const;
    int unscale(int v) const;
    QSize scaleSize(const QSize &size) const;
    QPoint scaleSize(const QPoint &point) const;
    QSize size(int width, int height) const;
    QSize squareSize(int v) const;
    QSizeF scaleSizeF(const QSizeF &size) const;
    QMargins scaleMargins(const QMargins &margins) const;
    QMargins margins(int horizontal, int vertical) const;
    QMargins uniformMargins(int v) const;

    // The DPI font steps are measured at: the device's (or the primary screen's) logical DPI times its ratio.
    static int deviceDpi(const QPaintDevice *device = nullptr);

    bool operator==(const DpiScaler &other) const = default;

private:
    int m_dpiX = 96;
    int m_dpiY = 96;
    double m_devicePixelRatio = 1.0;
};
