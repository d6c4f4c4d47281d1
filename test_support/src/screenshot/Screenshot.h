#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Pictures of real windows for people to look at: a test shows its widget, takes it from the X screen and
// checks a few pixels; the images are kept in the build tree and never compared with stored ones.
class Screenshot
{
public:
    Screenshot() = delete;

    // Shows the widget's window, lets the event loop run until it is exposed and painted, grabs it from the
    // screen and writes <build dir>/screenshots/<library>/<name>.png. Returns the grabbed image (null when the
    // window never came up).
    static QImage save(QWidget *widget, const QString &name);
    // Writes an image grabbed otherwise (a window of another process) beside the others.
    static void saveImage(const QImage &image, const QString &name);
    // Grabs an area of the screen in global coordinates and writes it as save does, for what no one window
    // holds, such as a tray icon with its menu; the event loop runs first so that what is shown is painted.
    static QImage saveScreenArea(const QRect &area, const QString &name);

    // Whether this process runs at a device pixel ratio of 2, as runAtScaleFactorTwo starts it.
    static bool atScaleFactorTwo();
    // The picture's name, with "-2x" at a scale factor of 2.
    static QString scaledName(const QString &name);
    // Runs the named test of this binary again in a child process at a scale factor of 2 (Qt reads the factor
    // at start) and fails the current test unless it passes there.
    static void runAtScaleFactorTwo(const QString &testName);
    // The same with the environment variable set, for what Qt reads at start, such as the platform.
    static void runInChildProcess(const QString &testName, const QString &variable, const QString &value);

    // Fails the current test unless the image has more than one colour and is not all black.
    static void expectNotBlank(const QImage &image);
    // Fails the current test unless each channel of the pixel at point is within tolerance of colour.
    static void expectColourAt(const QImage &image, const QPoint &point, const QColor &colour, int tolerance = 2);
};
