/*
 * Runs a watcher's decision against the real engine and checks its side effects along with its
 * result. decide builds and clones the watcher inside expectQuiet, which counts engine events and
 * captures the log meanwhile.
 */
#include "WatcherFixture.h"

#include "Engine.h"
#include "LogCapture.h"

#include <QObject>

WatcherFixture::WatcherFixture()
    : m_data(m_engine.engine())
{
}

Permission WatcherFixture::decide(const std::function<PermissionWatcher *(Engine *)> &make,
                                  const QStringList &criticalLines)
{
    // Declared before parent, so the clone, a child of parent, is destroyed first and the watcher
    // after it.
    std::unique_ptr<PermissionWatcher> watcher;
    QObject parent;
    const PermissionWatcher *clone = nullptr;
    // The lines are expected twice because construction and cloning each decide: one given line
    // must appear two times in the log.
    expectQuiet(
        [&] {
            watcher.reset(make(engine()));
            clone = watcher->clone(&parent);
        },
        criticalLines + criticalLines);
    EXPECT_EQ(clone->parent(), &parent);
    const PermissionWatcher &madeWatcher = *watcher;
    EXPECT_EQ(typeid(*clone), typeid(madeWatcher));
    EXPECT_EQ(clone->userId(), watcher->userId());
    EXPECT_EQ(clone->permission(), watcher->permission());
    return watcher->permission();
}

void WatcherFixture::expectQuiet(const std::function<void()> &action, const QStringList &criticalLines)
{
    int events = 0;
    const QMetaObject::Connection counting =
        QObject::connect(engine(), &Engine::engineEvent, [&events](const EngineEvent &) { ++events; });
    LogCapture log;
    action();
    QObject::disconnect(counting);
    EXPECT_EQ(events, 0) << "a decision wrote to the engine";
    EXPECT_EQ(log.texts(), criticalLines);
    EXPECT_EQ(log.count(QtCriticalMsg), log.count()) << "a decision logs only Critical lines";
}
