/*
 * Times painting under two styles, plain Fusion and an MStyle laid over it, first for a window
 * full of controls and then for a single check box indicator. The timed loops sit in two shared
 * helpers, so the benchmarks of a pair differ only in the style they pass in. Widgets, images and
 * style options are prepared before the loop starts, which leaves only painting in the measured
 * time. The main function supplies the reporter from which the kit-to-Fusion ratios are printed.
 */
#include "BenchMain.h"
#include "MPalette.h"
#include "MStyle.h"
#include "mstyle_impl/MStyleImpl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The widgets of the style gallery, laid out once.
std::unique_ptr<QWidget> gallery()
{
    // Controls created without a parent are adopted as the layouts take them in, so destroying the
    // window frees them all.
    auto window = std::make_unique<QWidget>();
    window->setPalette(MPalette::defaultPalette()->qPalette());
    auto *layout = new QVBoxLayout(window.get());
    auto *menuBar = new QMenuBar;
    menuBar->addMenu(QStringLiteral("&File"));
    menuBar->addMenu(QStringLiteral("&Help"));
    layout->setMenuBar(menuBar);
    auto *fields = new QHBoxLayout;
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Combo box"));
    fields->addWidget(combo);
    fields->addWidget(new QSpinBox);
    fields->addWidget(new QLineEdit(QStringLiteral("Edit")));
    layout->addLayout(fields);
    auto *group = new QGroupBox(QStringLiteral("Group box"));
    auto *toggles = new QHBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
        auto *check = new QCheckBox(QStringLiteral("Check"));
        check->setChecked(i == 0);
        // Gives three states per kind: 0 is checked, 1 is unchecked, 2 is unchecked and disabled.
        check->setEnabled(i != 2);
        toggles->addWidget(check);
        auto *radio = new QRadioButton(QStringLiteral("Radio"));
        radio->setChecked(i == 0);
        radio->setEnabled(i != 2);
        toggles->addWidget(radio);
    }
    layout->addWidget(group);
    auto *filled = new QSlider(Qt::Horizontal);
    // In the default range of 0 to 99, a value of 60 leaves both a filled and an empty stretch of
    // groove to paint.
    filled->setValue(60);
    auto *ticked = new QSlider(Qt::Horizontal);
    ticked->setTickPosition(QSlider::TicksBelow);
    ticked->setTickInterval(10);
    layout->addWidget(filled);
    layout->addWidget(ticked);
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    list->setCurrentRow(1);
    layout->addWidget(list);
    auto *tabs = new QTabWidget;
    for (const char *name : {"First", "Second", "Third"})
        tabs->addTab(new QWidget, QString::fromLatin1(name));
    layout->addWidget(tabs);
    window->resize(480, 420);
    return window;
}

// The application takes ownership of the style and deletes it when another is set, so callers must
// pass a fresh heap object each time and not keep it.
void paintGallery(benchmark::State &state, QStyle *style)
{
    QApplication::setStyle(style);
    const std::unique_ptr<QWidget> window = gallery();
    // The window is never shown, so polishing and layout are forced here, outside the timed loop.
    // The image is sized afterwards because activating the layout can enlarge the window to its
    // minimum size.
    window->ensurePolished();
    window->layout()->activate();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FusionGallery(benchmark::State &state)
{
    paintGallery(state, QStyleFactory::create(QStringLiteral("Fusion")));
}
BENCHMARK(BM_FusionGallery)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KitGallery(benchmark::State &state)
{
    paintGallery(state, MStyle::create(QStyleFactory::create(QStringLiteral("Fusion"))));
}
BENCHMARK(BM_KitGallery)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A checked 14 × 14 box on a device of pixel ratio 2.
void paintIndicator(benchmark::State &state, const QStyle &style)
{
    // 14 logical units at ratio 2 are 28 pixels, so the box covers the image exactly.
    QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 14, 14);
    option.state = QStyle::State_Enabled | QStyle::State_On;
    option.palette = MPalette::defaultPalette()->qPalette();
    for (auto _ : state) {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FusionCheckedIndicator(benchmark::State &state)
{
    // Owned here, because paintIndicator only borrows the style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    paintIndicator(state, *fusion);
}
BENCHMARK(BM_FusionCheckedIndicator)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KitCheckedIndicator(benchmark::State &state)
{
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    // The indicator is drawn without a widget to take a ratio from, so this ignores its argument
    // and gives 2.0, matching the image.
    const mstyle_impl::ScalerFor atRatioTwo = [](const QWidget *) { return DpiScaler(96, 96, 2.0); };
    const mstyle_impl::MStyleImpl style(base, mstyle_impl::MStyleImpl::createDrawers(base, atRatioTwo), atRatioTwo);
    paintIndicator(state, style);
}
BENCHMARK(BM_KitCheckedIndicator)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    // Widgets need a QApplication; a QCoreApplication would not do.
    return bench_main::run<QApplication>(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 // UseRealTime appends "/real_time" to the reported names, so these strings must
                 // change along with the functions or that setting.
                 reporter.printTimeRatio("gallery painted in the kit's style / in Fusion", "BM_KitGallery/real_time",
                                         "BM_FusionGallery/real_time", "at most 2");
                 reporter.printTimeRatio("checked 14 x 14 indicator at ratio 2, kit / Fusion",
                                         "BM_KitCheckedIndicator/real_time",
                                         "BM_FusionCheckedIndicator/real_time", "at most 3");
             }});
}
