/*
 * Times the painting of a button and of a toggle figure into in-memory images, with no window
 * shown. Each benchmark builds its widget, parameters or style before the timed loop, so that the
 * loop holds the painting and what one round needs for it. main runs them under a QApplication and
 * then prints two ratios, looking up the results by benchmark name. UseRealTime appends
 * "/real_time" to those names, so a renamed benchmark or a changed setting needs the strings in
 * main changed too.
 */
#include "BenchMain.h"
#include "Glyphs.h"
#include "MButton.h"
#include "MButtonStyleBase.h"
#include "mcheck_box_impl/SwitchFigurePainters.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <memory>

namespace {

QImage canvasFor(const QWidget &widget)
{
    // A new QImage holds uninitialised pixels, so it has to be filled before a paint blends onto
    // it.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A paint whose content image (SVG icon, recoloured, and text) is rendered anew: the style's refresh empties the
// cache first.
void BM_ButtonFirstPaint(benchmark::State &state)
{
    MButton button(Glyphs::settings(), QStringLiteral("Start server"));
    button.resize(button.sizeHint());
    // Qt sets this attribute when the pointer enters a widget. Nothing is on screen here, so the
    // hovered state is set by hand.
    button.setAttribute(Qt::WA_UnderMouse, true);
    QImage image = canvasFor(button);
    for (auto _ : state) {
        button.setButtonStyle(MButtonStyleBase::instance());
        // The empty region means the whole widget. The empty flags leave out the window background
        // and the child widgets, which render would draw by default.
        button.render(&image, QPoint(), QRegion(), {});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ButtonFirstPaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Hovering in and out once both states are cached: background and a blit of the cached image.
void BM_ButtonCachedHoverPaint(benchmark::State &state)
{
    MButton button(Glyphs::settings(), QStringLiteral("Start server"));
    button.resize(button.sizeHint());
    QImage image = canvasFor(button);
    bool hovered = false;
    for (auto _ : state) {
        // Flipped before the paint: round one paints hovered, round two plain, round three hovered
        // again.
        hovered = !hovered;
        button.setAttribute(Qt::WA_UnderMouse, hovered);
        button.render(&image, QPoint(), QRegion(), {});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ButtonCachedHoverPaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ToggleFigure(benchmark::State &state)
{
    SwitchFigurePaintParams params;
    // 32x16 at ratio 2.0 comes to 64x32 device pixels, the size of the image in
    // BM_FusionCheckIndicator.
    params.size = QSize(32, 16);
    params.devicePixelRatio = 2.0;
    params.checked = true;
    params.progress = 0.5;
    for (auto _ : state)
        benchmark::DoNotOptimize(paintToggleSwitchFigure(params).constBits());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToggleFigure)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline: Fusion's check-box indicator drawn into a fresh image of the same size and ratio.
void BM_FusionCheckIndicator(benchmark::State &state)
{
    // The factory hands over ownership of the style, hence the unique_ptr.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 32, 16);
    option.state = QStyle::State_Enabled | QStyle::State_On;
    option.palette = QApplication::palette();
    for (auto _ : state) {
        // 64x32 pixels at ratio 2.0 are 32x16 logical units, so option.rect covers the whole
        // image.
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2.0);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        fusion->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FusionCheckIndicator)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run<QApplication>(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 // The first name is divided by the second: 20 microseconds for a hover repaint
                 // against 200 for a first paint gives 0.1.
                 reporter.printTimeRatio("hover repaint of a cached state / its first paint",
                                         "BM_ButtonCachedHoverPaint/real_time",
                                         "BM_ButtonFirstPaint/real_time", "at most 0.1");
                 reporter.printTimeRatio("toggle figure 32x16 at ratio 2 / Fusion check-box indicator",
                                         "BM_ToggleFigure/real_time",
                                         "BM_FusionCheckIndicator/real_time", "at most 2");
             }});
}
