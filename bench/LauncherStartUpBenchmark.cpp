// Start-up of the desktop launcher on an X display without a tray host (run it under xvfb-run): exec to its
// mapped main window against a bare widget application's exec to its mapped window, and a second start, which
// only wakes the first launcher and ends, against the same bare start.
#include "BenchMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The limit for each wait on a window or on the end of a process, one minute.
constexpr int WaitMillis = 60000;

// The X server's announcements of top-level windows being mapped, and the close request a window manager sends.
class XDisplay
{
public:
    // xcb_connect returns an object even when it fails, so the error has to be asked for. On
    // failure m_root stays 0, which is what isValid looks at.
    XDisplay()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // On the root window this mask reports the mapping of its direct children, which leaves
        // out widgets nested inside a window. It is selected before any program is started, so no
        // mapping is missed.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_deleteWindow = atom("WM_DELETE_WINDOW");
        xcb_flush(m_connection);
    }

    // A connection that failed still has to be released this way.
    ~XDisplay() { xcb_disconnect(m_connection); }

    bool isValid() const { return m_root != 0; }

    // The next top-level window mapped, or 0 when none was within the wait.
    xcb_window_t waitForMappedWindow(int waitMillis)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < waitMillis) {
            // Takes all queued events before sleeping. xcb may already have read some into its own
            // queue while waiting for a reply, and poll on the descriptor would not notice those.
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                // The top bit marks an event passed on by another client. Masking it off makes
                // 0x93 and 0x13 both count as a map notification.
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                // Read before the event is freed. The value means something only when the event is
                // a map notification, and it is used only then.
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                std::free(event);
                if (mapped)
                    return window;
            }
            // Sleeps until the server sends something, instead of spinning on the queue.
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&descriptor, 1, int(waitMillis - timer.elapsed()));
        }
        return 0;
    }

    // Asks the window to close rather than cutting off its client, so the application runs its own
    // close handling. By convention the message has type WM_PROTOCOLS and carries WM_DELETE_WINDOW
    // as its first 32-bit value.
    void close(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_protocols;
        event.data.data32[0] = m_deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With no event mask the message goes to the client that created the window.
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        // Requests are buffered. Without the flush the message could still be unsent while the
        // caller waits for the process to end.
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        // Passing false has the server create the atom if it does not exist yet, so 0 comes back
        // only when the request fails. Each call waits for the server's answer.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        return result;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_deleteWindow = 0;
};

// One connection serves all benchmarks. It is opened on first use, which is the check in main,
// before any program starts.
XDisplay &display()
{
    static XDisplay instance;
    return instance;
}

// A launcher with settings, runtime and data directories of its own, as a user's first start.
std::unique_ptr<QProcess> newLauncher(const QTemporaryDir &home)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Directories that already exist are left as they are, so a second launcher can be given the
    // same home and meet the first one there.
    for (const char *name : {"config", "runtime", "data"})
        QDir(home.path()).mkpath(QLatin1String(name));
    // The XDG rules want the runtime directory open to its owner alone.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(environment);
    // Its log lines would only measure the terminal.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setProgram(QStringLiteral(TORVEX_SERVER_GUI));
    return process;
}

void BM_BareWindowStart(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        // Started before the process, so that launching it is part of the time.
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(TORVEX_BARE_WINDOW_PROGRAM), {});
        // The first top-level window mapped by any client ends the wait, so nothing else should
        // open windows on this display meanwhile.
        if (display().waitForMappedWindow(WaitMillis) == 0) {
            state.SkipWithError("the bare window was not mapped");
            break;
        }
        // Manual time is in seconds: 250,000,000 ns become 0.25. It is taken before the kill, so
        // ending the process is not counted.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        process.kill();
        // Waits until the process is gone, so that it does not run into the next repetition.
        process.waitForFinished(WaitMillis);
    }
}

// The first start of the launcher to its mapped window; the second start, which only wakes it, to its end.
void launcherStart(benchmark::State &state, bool measureSecondStart)
{
    for (auto _ : state) {
        // A new home per round makes every start a first start. It is declared before the process,
        // so the folder is removed only after the QProcess has been destroyed.
        QTemporaryDir home;
        std::unique_ptr<QProcess> first = newLauncher(home);
        QElapsedTimer timer;
        timer.start();
        first->start();
        const xcb_window_t window = display().waitForMappedWindow(WaitMillis);
        if (window == 0) {
            state.SkipWithError("the launcher's window was not mapped");
            break;
        }
        double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (measureSecondStart) {
            std::unique_ptr<QProcess> second = newLauncher(home);
            // Restarted once the second process is prepared, so that setting up its environment is
            // not timed. The first launcher is still running at this point.
            timer.restart();
            second->start();
            // Fails on a timeout as well as on an exit code other than 0. Leaving the loop
            // destroys both QProcess objects, which kills whatever still runs.
            if (!second->waitForFinished(WaitMillis) || second->exitCode() != 0) {
                state.SkipWithError("the second launcher did not end with 0");
                break;
            }
            seconds = double(timer.nsecsElapsed()) / 1e9;
        }
        state.SetIterationTime(seconds);
        // Closed as a user closes it, so that it leaves its single-instance guard behind as it should.
        display().close(window);
        // If the launcher ignores the close request for the whole wait, it is killed so that the
        // next round can begin.
        if (!first->waitForFinished(WaitMillis))
            first->kill();
    }
}

void BM_LauncherStartToShownWindow(benchmark::State &state)
{
    launcherStart(state, false);
}

void BM_LauncherSecondStartToWakeUp(benchmark::State &state)
{
    launcherStart(state, true);
}

// Each repetition is one complete program start, and seven of them give the reporter several runs
// to choose the best from. These settings become part of the result names, as in
// "/iterations:1/repeats:7/manual_time", so changing them means changing the strings in main.
BENCHMARK(BM_BareWindowStart)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LauncherStartToShownWindow)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LauncherSecondStartToWakeUp)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Checked first, because without a display each benchmark would only wait for windows that
    // cannot appear.
    if (!display().isValid()) {
        std::fprintf(stderr, "No X display: run this benchmark under xvfb-run.\n");
        return 1;
    }
    bench_main::BestRunReporter reporter;
    bench_main::RunOptions options;
    options.reporter = &reporter;
    options.printFigures = [&reporter] {
        // Both launcher figures are divided by the same bare start: 300 ms against 100 ms gives 3.
        reporter.printTimeRatio("Launcher start to shown window / bare widget application (best runs)",
                                "BM_LauncherStartToShownWindow/iterations:1/repeats:7/manual_time",
                                "BM_BareWindowStart/iterations:1/repeats:7/manual_time", "at most 3");
        reporter.printTimeRatio("Second launcher start to wake-up / bare widget application (best runs)",
                                "BM_LauncherSecondStartToWakeUp/iterations:1/repeats:7/manual_time",
                                "BM_BareWindowStart/iterations:1/repeats:7/manual_time", "at most 1.5");
    };
    return bench_main::run(argc, argv, options);
}
