/*
 * Tests the popup box together with the parts it is drawn and shown with: frame lines, scroll bar
 * and scroll area. A shown box sits in a scroll area, which an overlay hosts over the given
 * widget, and the tests follow that chain when it is built and when it is torn down. The drawing
 * checks read single pixels from images, and the last test does so for the whole popup.
 */
#include "FramePainting.h"
#include "LogCapture.h"
#include "MPalette.h"
#include "MScrollArea.h"
#include "MScrollBar.h"
#include "OverlayWidget.h"
#include "PopupBox.h"
#include "PopupBoxSection.h"
#include "RoundedBoxGraphicsEffect.h"
#include "Screenshot.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

TEST(FramePaintingTest, DrawsTheBottomLineOneDevicePixelWide)
{
    for (const int ratio : {1, 2}) {
        QImage image(100 * ratio, 20 * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setViewport(0, 0, 100, 20);
        drawFrameLines(Qt::black, FrameSide::Bottom, &painter);
        painter.end();
        const int last = 20 * ratio - 1;
        // The line must reach from the first pixel column to the last. At ratio 2 the image is 40
        // rows high, so row 39 must be black and row 38 white; a line one logical pixel wide would
        // blacken both.
        for (const int x : {0, 50 * ratio, 100 * ratio - 1}) {
            EXPECT_EQ(image.pixel(x, last), 0xFF000000u) << ratio << " at " << x;
            EXPECT_EQ(image.pixel(x, last - 1), 0xFFFFFFFFu) << ratio << " at " << x;
        }
        EXPECT_EQ(image.pixel(50 * ratio, 0), 0xFFFFFFFFu) << "no top line at ratio " << ratio;
    }
}

TEST(MScrollBarTest, StyleSheetsFollowTheOrientationAndHover)
{
    MScrollBar vertical(Qt::Vertical, nullptr);
    MScrollBar horizontal(Qt::Horizontal, nullptr);
    EXPECT_EQ(vertical.styleSheet(), QStringLiteral("* {width: 14px; background-color: transparent;}"));
    EXPECT_EQ(horizontal.styleSheet(), QStringLiteral("* {height: 14px; background-color: transparent;}"));
    // Hover is simulated by sending the events straight to the bar. Entering must drop the
    // transparent background and leaving must restore it, while the width stays at 14px.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&vertical, &enter);
    EXPECT_EQ(vertical.styleSheet(), QStringLiteral("* {width: 14px;}"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&vertical, &leave);
    EXPECT_EQ(vertical.styleSheet(), QStringLiteral("* {width: 14px; background-color: transparent;}"));
}

// The expected values fit a track from y = 10 to 110 in a bar 120 high. A maximum of 100 gives a
// handle of 100 * 100 / (100 + 100) = 50, which at the end starts at 110 - 50 = 60. A maximum of
// 1000 would give about 9, so the minimum of 24 applies and the last start is 110 - 24 = 86.
// Without anything to scroll the rectangle is empty.
TEST(MScrollBarTest, HandleRectKeepsAMinimumLengthAndReachesTheTrackEnd)
{
    const struct
    {
        const char *name;
        int maximum;
        int position;
        QRectF expected;
    } rows[] = {
        {"nothingToScroll", 0, 0, QRectF(0, 0, 0, 0)},
        {"halfTheContent", 100, 0, QRectF(0, 10, 10, 50)},
        {"halfTheContentAtTheEnd", 100, 100, QRectF(0, 60, 10, 50)},
        {"longContentStart", 1000, 0, QRectF(0, 10, 10, 24)},
        {"longContentEnd", 1000, 1000, QRectF(0, 86, 10, 24)},
    };
    for (const auto &row : rows) {
        MScrollBar bar(Qt::Vertical, nullptr);
        // The bar's own sheet asks for a width of 14px, so it is cleared before the size is fixed
        // at 10.
        bar.setStyleSheet(QString());
        bar.setFixedSize(10, 120);
        // The range has to come first, because a slider clamps its position to the current range,
        // which ends at 99 by default.
        bar.setRange(0, row.maximum);
        bar.setSliderPosition(row.position);
        const QRectF handle = bar.handleRect();
        EXPECT_NEAR(handle.y(), row.expected.y(), 0.01) << row.name;
        EXPECT_NEAR(handle.height(), row.expected.height(), 0.01) << row.name;
        EXPECT_EQ(handle.width(), row.expected.width()) << row.name;
    }
}

TEST(MScrollAreaTest, MirrorsTheContentsTitleAndSizes)
{
    auto *content = new QWidget;
    content->setWindowTitle(QStringLiteral("first"));
    content->setMinimumSize(50, 40);
    MScrollArea area(content);
    EXPECT_EQ(area.windowTitle(), QStringLiteral("first"));
    content->setWindowTitle(QStringLiteral("renamed"));
    EXPECT_EQ(area.windowTitle(), QStringLiteral("renamed"));
    EXPECT_EQ(area.sizeHint(), content->sizeHint());
    // The content has no layout, so its hints are invalid sizes. The area must pass on the hint
    // and not the minimum size of 50 x 40 set above.
    EXPECT_EQ(area.minimumSizeHint(), content->minimumSizeHint());
    EXPECT_EQ(area.frameStyle(), 0);
    EXPECT_NE(dynamic_cast<MScrollBar *>(area.verticalScrollBar()), nullptr);
    MScrollArea empty(nullptr);
    EXPECT_EQ(empty.minimumSizeHint(), QSize(-1, -1));
}

TEST(PopupBoxTest, APopupWithoutAnActiveWindowIsGone)
{
    // The test depends on no window being active, which a window left over from another test would
    // break.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QPointer<PopupBox> box = new PopupBox;
    LogCapture log;
    box->popup();
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"No activeWindow found"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

TEST(PopupBoxTest, AShownBoxSitsInAScrollAreaInAnOverlayAndTakesItAlongWhenItGoes)
{
    QWidget host;
    host.resize(600, 400);
    QPointer<PopupBox> box = new PopupBox;
    box->setMinimumSize(200, 100);
    box->setCentered(true);
    box->showIn(&host);
    auto *overlay = host.findChild<OverlayWidget *>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->hostedWidget(), box->scrollArea());
    EXPECT_EQ(box->scrollArea()->widget(), box.data());
    EXPECT_EQ(box->scrollArea()->geometry().center(), overlay->rect().center());
    // The guard is taken before the box is deleted. Only the innermost widget is deleted and the
    // host stays alive, so a null guard means the box took its overlay along.
    QPointer<OverlayWidget> guard = overlay;
    delete box.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST(PopupBoxTest, ScreenshotOfACentredBoxOverADimmedWindow)
{
    QWidget host;
    host.setFixedSize(400, 300);
    host.setAutoFillBackground(true);
    QPalette window = host.palette();
    window.setColor(QPalette::Window, MPalette::defaultPalette()->background(3));
    host.setPalette(window);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    auto *box = new PopupBox;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new PopupBoxSection;
    section->setMinimumSize(160, 100);
    layout->addWidget(section);
    box->setCentered(true);
    box->showIn(&host);
    const QImage image = Screenshot::save(&host, QStringLiteral("popup"));
    Screenshot::expectNotBlank(image);
    Screenshot::expectColourAt(image, QPoint(5, 5), QColor(0x78, 0x78, 0x78), 3);
    // The host is 400 x 300 and the section at least 160 x 100 around its centre, so (200, 150)
    // lies within the section and (5, 5) on the dimmed window.
    Screenshot::expectColourAt(image, QPoint(200, 150), QColor(Qt::white));
    const QRect sectionRect(section->mapTo(&host, QPoint(0, 0)), section->size());
    // Read at half height to stay clear of the corners. pixelColor takes image pixels, so the
    // host's coordinates fit only while one image pixel is one logical pixel.
    const QColor edge = image.pixelColor(sectionRect.left(), sectionRect.center().y());
    EXPECT_LT(edge.red(), 0x78) << "a hairline outline darker than the dimmed window";
}

} // namespace
