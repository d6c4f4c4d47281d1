// Saving the launcher's settings: ApplicationConfig::setCommonConfigSection on its two sections (which saves
// all eight keys and announces the change) against a bare QSettings writing the same eight keys and syncing.
#include "config/Config.h"

#include "BenchMain.h"

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The store of this run, in a temporary folder, under the launcher's names.
void useTemporaryStore()
{
    // Static, so both benchmarks share one folder, which is removed when the program exits.
    static QTemporaryDir dir;
    // The initialiser runs once per process, however often the benchmarks call this function. The
    // paths and names must be set before a QSettings is created, because setPath does not affect
    // existing objects.
    static const bool ready = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Torvex"));
        QCoreApplication::setApplicationName(QStringLiteral("Torvex Server GUI"));
        return true;
    }();
    Q_UNUSED(ready);
}

void BM_SetCommonConfigSection(benchmark::State &state)
{
    useTemporaryStore();
    // Fetched only after the store is redirected, for the same reason.
    Config *config = Config::global();
    GeneralConfig general = config->generalConfig();
    for (auto _ : state) {
        // Flipped each round, so that every save carries a changed value.
        general.m_startMinimized = !general.m_startMinimized;
        config->setCommonConfigSection(general);
        // Runs the events posted by the save, so that their cost counts towards the round that
        // caused them.
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetCommonConfigSection)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareQSettingsSync(benchmark::State &state)
{
    useTemporaryStore();
    // Takes its file from the organisation and application names set by useTemporaryStore.
    QSettings settings;
    bool startMinimized = false;
    const auto text = [](bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    for (auto _ : state) {
        startMinimized = !startMinimized;
        // The "bare/" prefix keeps these keys in a group of their own. Seven of the values stay
        // the same and m_startMinimized changes each round.
        settings.setValue(QStringLiteral("bare/general/m_startAtSystemStartup"), text(false));
        settings.setValue(QStringLiteral("bare/general/m_startMinimized"), text(startMinimized));
        settings.setValue(QStringLiteral("bare/general/m_closeToTray"), text(true));
        settings.setValue(QStringLiteral("bare/general/m_showCloseToTrayNotification"), text(true));
        settings.setValue(QStringLiteral("bare/server_launch/m_listenHost"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("bare/server_launch/m_listenPort"), QStringLiteral("7777"));
        settings.setValue(QStringLiteral("bare/server_launch/m_storageDir"), QStringLiteral("/home/user/.local/share"));
        settings.setValue(QStringLiteral("bare/server_launch/m_otherOptions"), QString());
        // setValue changes only the settings in memory. Without sync the writing would be left to
        // a later turn of the event loop and would go untimed.
        settings.sync();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareQSettingsSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    // 400 saves a second against 800 bare ones gives 0.5. The reporter is captured by reference
    // and so has to outlive run.
    const auto printRatio = [&reporter] {
        reporter.printRateRatio("setCommonConfigSection / bare QSettings saves per second", "BM_SetCommonConfigSection",
                                "BM_BareQSettingsSync", "at least 0.5");
    };
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = printRatio});
}
