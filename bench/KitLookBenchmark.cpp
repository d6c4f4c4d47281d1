/*
 * Compares two costs with plain Qt: adjusting the colours of a 512x512 image against a SourceIn
 * fill, and drawing a 24 px glyph through SvgIconEngine against QSvgRenderer alone. Sources,
 * adjusters, renderer and engine are built once, outside the timed loops. main needs only a
 * QGuiApplication, as pixmaps are used but no widgets. It compares the adjusters by rate, where
 * higher is better, and the glyph by time, where lower is better.
 */
#include "BenchMain.h"
#include "HslImageAdjuster.h"
#include "MPalette.h"
#include "SvgIcon.h"
#include "SvgIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Each channel wraps at 256, so colours and alpha vary over the whole image. Pixel (300, 10) gets
// red 44, green 10, blue 38 and alpha 54.
QImage testImage()
{
    QImage image(512, 512, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF, (x + y) & 0xFF));
    }
    return image;
}

const QByteArray kGlyph = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
                          R"(<path d="M5.4 4L12 10.6 18.6 4 20 5.4 13.4 12l6.6 6.6-1.4 1.4-6.6-6.6L5.4 20 4 18.6)"
                          R"(l6.6-6.6L4 5.4z" fill="#000"/></svg>)";

void BM_SourceInFill(benchmark::State &state)
{
    // Converted ahead of the loop, so that the change of format is not timed.
    const QImage source = testImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The copy shares its pixels until the painter opens it and then detaches. Each round
        // therefore includes copying 1 MiB, and the source stays unchanged for the next.
        QImage image = source;
        QPainter painter(&image);
        // SourceIn puts the fill colour in place of the pixel, scaled by the alpha already there:
        // an opaque pixel ends at alpha 113, one of alpha 128 at about 57.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor(0, 0, 0, 113));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SourceInFill)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AdjusterTint(benchmark::State &state)
{
    const QImage source = testImage();
    // The colour is the one BM_SourceInFill uses, so both work with the same tint.
    const HslImageAdjuster tint(0, 0, 0, QColor(0, 0, 0, 113));
    for (auto _ : state)
        benchmark::DoNotOptimize(tint.adjusted(source).constBits());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdjusterTint)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AdjusterHue(benchmark::State &state)
{
    const QImage source = testImage();
    const HslImageAdjuster hue(90, 20, -10);
    for (auto _ : state)
        benchmark::DoNotOptimize(hue.adjusted(source).constBits());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdjusterHue)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareSvgRender(benchmark::State &state)
{
    // The SVG is parsed here once; the loop times only the rendering.
    QSvgRenderer renderer(kGlyph);
    for (auto _ : state) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, 24, 24));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSvgRender)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EngineGlyph(benchmark::State &state)
{
    // Declared before the engine that is given its address, so it is destroyed after it.
    MPalette palette;
    SvgIconEngine engine(SvgIcon::fromData(kGlyph), &palette);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.scaledPixmap(QSize(24, 24), QIcon::Normal, QIcon::Off, 1.0).cacheKey());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGlyph)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run<QGuiApplication>(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 // Rates are items per second. A ratio of 0.5 lets the adjuster take twice as long
                 // as the fill, and 0.25 below four times as long.
                 reporter.printRateRatio("tint-only adjuster / SourceIn fill of 512x512",
                                         "BM_AdjusterTint", "BM_SourceInFill",
                                         "at least 0.5");
                 reporter.printRateRatio("hue adjuster / SourceIn fill of 512x512", "BM_AdjusterHue", "BM_SourceInFill",
                                         "at least 0.25");
                 reporter.printTimeRatio("24 px glyph through the engine / bare QSvgRenderer::render",
                                         "BM_EngineGlyph/real_time",
                                         "BM_BareSvgRender/real_time", "at most 1.3");
             }});
}
