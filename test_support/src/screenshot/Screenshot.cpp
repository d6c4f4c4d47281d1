/*
 * Takes pictures of the screen, stores them as PNG files and checks their pixels. Both grabbing
 * functions first spin the event loop, then share one helper that grabs an area, writes it and
 * returns the image for the checks. A test that needs another environment is run again by starting
 * this same binary with a filter for that one test. Failures are reported through GoogleTest, so
 * the calls belong inside a running test.
 */
#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Event-loop spins given to the window manager and the painting after the expose, so that the grab sees
// the finished frame and not a half-drawn one.
constexpr int kSettleSpins = 20;

// The library is the test binary's name without its "_tests".
QString libraryFolder()
{
    QString name = QCoreApplication::applicationName();
    // Only a trailing "_tests" goes: "network_tests" becomes "network", while a name without that
    // ending stays whole.
    name.remove(QRegularExpression(QStringLiteral("_tests$")));
    return QStringLiteral(TORVEX_SCREENSHOT_DIR) + u'/' + name;
}

QImage grabAndWrite(QScreen *screen, const QRect &area, const QString &name)
{
    const QImage image = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage().convertToFormat(QImage::Format_ARGB32);
    Screenshot::saveImage(image, name);
    return image;
}

} // namespace

QImage Screenshot::save(QWidget *widget, const QString &name)
{
    // A child widget is replaced by its top-level window, so the picture shows the whole window
    // and not just the widget passed in.
    QWidget *window = widget->window();
    window->show();
    window->raise();
    if (!QTest::qWaitForWindowExposed(window)) {
        ADD_FAILURE() << "window never exposed: " << name.toStdString();
        // The null image makes a following expectNotBlank fail at its first check instead of
        // reading pixels.
        return {};
    }
    for (int spin = 0; spin < kSettleSpins; ++spin) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
    }
    // Paints at once rather than through a queued update, so the last state is drawn before the
    // grab; the events after it let the platform pass the frame on.
    window->repaint();
    QCoreApplication::processEvents();

    return grabAndWrite(window->screen(), QRect(window->mapToGlobal(QPoint(0, 0)), window->size()), name);
}

void Screenshot::saveImage(const QImage &image, const QString &name)
{
    // Creates missing parent folders too and succeeds when the folder exists, so every save may
    // call it.
    QDir().mkpath(libraryFolder());
    const QString path = libraryFolder() + u'/' + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

QImage Screenshot::saveScreenArea(const QRect &area, const QString &name)
{
    for (int spin = 0; spin < kSettleSpins; ++spin) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
    }
    return grabAndWrite(QGuiApplication::primaryScreen(), area, name);
}

bool Screenshot::atScaleFactorTwo()
{
    // Compares the text, not the number: "2.0" would not count as a factor of two.
    return qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2");
}

QString Screenshot::scaledName(const QString &name)
{
    return atScaleFactorTwo() ? name + QStringLiteral("-2x") : name;
}

void Screenshot::runAtScaleFactorTwo(const QString &testName)
{
    runInChildProcess(testName, QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
}

void Screenshot::runInChildProcess(const QString &testName, const QString &variable, const QString &value)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, value);
    child.setProcessEnvironment(environment);
    // One merged stream puts the child's error output beside its test report in the failure
    // messages below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    // On a time-out this returns from the function, and the QProcess destructor then kills the
    // child that is still running.
    ASSERT_TRUE(child.waitForFinished(120000)) << testName.toStdString();
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches no test also exits with 0, so the exit code alone would let a
    // misspelled test name pass; "10 tests" does not match this text either.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

void Screenshot::expectNotBlank(const QImage &image)
{
    ASSERT_FALSE(image.isNull());
    const QRgb first = image.pixel(0, 0);
    bool twoColours = false;
    bool allBlack = true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            twoColours = twoColours || pixel != first;
            // The mask drops the alpha byte, so opaque black, 0xFF000000, counts as black; the
            // comparison with the first pixel does include alpha.
            allBlack = allBlack && (pixel & 0xFFFFFF) == 0;
        }
    }
    EXPECT_TRUE(twoColours) << "the image has one colour";
    EXPECT_FALSE(allBlack) << "the image is all black";
}

void Screenshot::expectColourAt(const QImage &image, const QPoint &point, const QColor &colour, int tolerance)
{
    // The point is in image pixels, from 0 to width - 1 and height - 1; one outside ends the check
    // here.
    ASSERT_TRUE(image.rect().contains(point)) << point.x() << "," << point.y();
    const QColor actual = image.pixelColor(point);
    // Alpha is not compared. With a tolerance of 2, a wanted red of 200 accepts 198 to 202.
    const bool close = std::abs(actual.red() - colour.red()) <= tolerance
        && std::abs(actual.green() - colour.green()) <= tolerance
        && std::abs(actual.blue() - colour.blue()) <= tolerance;
    EXPECT_TRUE(close) << "at " << point.x() << "," << point.y() << ": " << actual.name().toStdString()
                       << " instead of " << colour.name().toStdString();
}
