#pragma once

#include "Engine.h"
#include "StorageImpl.h"
#include "events/EngineEvent.h"
#include "QtPrinters.h"
#include "rooms/UserToRoomRelation.h"
#include "sets/FlatSet.h"
#include "sessions/UserSessionSnapshot.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class StorageCache;

namespace engine_impl {
class EngineImpl;
}

// Set in the child process of expectPassUnderAGuiApplication: the test main builds a GUI application there.
inline constexpr char kGuiApplicationVariable[] = "TORVEX_ENGINE_TESTS_GUI_APPLICATION";

// Runs the tests the filter names in a child process of this binary under a GUI application, and expects it
// to end well with that many tests passed.
void expectPassUnderAGuiApplication(const QString &gtestFilter, int passedCount);

inline FlatSet<qint64> ids(const QList<qint64> &values)
{
    return FlatSet<qint64>(values);
}

// An engine over the storage cache over a real storage on a fresh file in a temporary folder. The cache owns
// the storage once the engine exists.
class EngineFixture : public testing::Test
{
protected:
    EngineFixture();
    ~EngineFixture() override;

    QString databasePath() const { return m_folder.filePath(QStringLiteral("torvex.db")); }
    StorageImpl &storage();
    Engine &engine();
    StorageCache &storageCache();
    // Where set-up rows are written: through the cache once the engine exists, so that it never holds stale data.
    Storage &writer();
    // Deletes the engine and the storage (which commits); the next use opens both again.
    void closeEngine();

    // Runs the event loop until the turn's transaction has been committed.
    static void finishTurn();

    // Rows that relations, messages and snapshots refer to, written straight through the storage.
    void addUsers(const QList<qint64> &userIds);
    void addRooms(const QList<qint64> &roomIds);
    void addRelation(qint64 userId, qint64 roomId, bool isModerator = false);
    static UserToRoomRelation relation(qint64 userId, qint64 roomId, bool isModerator = false);
    static UserSessionSnapshot snapshot(const char *sessionId, qint64 userId, qint64 lastAccess = 100);

    QTemporaryDir m_folder;
    // Owned here until the engine's cache takes it.
    std::unique_ptr<StorageImpl> m_ownStorage;
    StorageImpl *m_storage = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    StorageCache *m_storageCache = nullptr;
};

// Every event the engine emits while it lives: types and texts, in delivery order.
class EventLog
{
public:
    explicit EventLog(Engine *engine);
    ~EventLog();
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    const QList<int> &types() const { return m_types; }
    const QStringList &texts() const { return m_texts; }
    void clear();

private:
    QMetaObject::Connection m_connection;
    QList<int> m_types;
    QStringList m_texts;
};

// Copies of the events of one class that the engine emits while it lives.
template <typename Event>
class EventsOfClass
{
public:
    explicit EventsOfClass(Engine *engine)
    {
        m_connection = QObject::connect(engine, &Engine::engineEvent, [this](const EngineEvent &event) {
            if (event.type() == Event::kEngineEventType)
                m_events.push_back(static_cast<const Event &>(event));
        });
    }
    ~EventsOfClass() { QObject::disconnect(m_connection); }
    EventsOfClass(const EventsOfClass &) = delete;
    EventsOfClass &operator=(const EventsOfClass &) = delete;

    const std::vector<Event> &events() const { return m_events; }
    std::size_t size() const { return m_events.size(); }
    const Event &at(std::size_t index) const { return m_events.at(index); }

private:
    QMetaObject::Connection m_connection;
    std::vector<Event> m_events;
};
