#pragma once

#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/EngineEvent.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QTemporaryDir>

#include <memory>

// What the engine benchmarks share: a fresh database in a temporary folder, filled through the storage before
// the cache and the engine over it exist. Nothing ends the turn, so every write shares one transaction.
class EngineBench
{
public:
    // `name` tells the folders of the programs apart.
    explicit EngineBench(const char *name)
        : m_folder(StorageBench::folder() + QStringLiteral("/%1-bench-XXXXXX").arg(QLatin1String(name)))
        , m_storage(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr))
    {
    }

    Storage &storage() { return *m_storage; }
    // Commits what was written so far, as the program does before it reports an account command done.
    bool commitNow() { return m_storage->commitNow(); }

    void addUser(qint64 userId, const QString &emailAddress = QString())
    {
        UserProperties properties;
        if (!emailAddress.isEmpty())
            properties.setEmailAddress(emailAddress);
        m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("x"),
                                              UserStatus::Active, false, properties, 1, 2));
    }

    // Users 1 to count.
    void addUsers(qint64 count)
    {
        for (qint64 userId = 1; userId <= count; ++userId)
            addUser(userId);
    }

    void addRoom(qint64 roomId)
    {
        m_storage->roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1, 2));
    }

    // Rooms 1 to count.
    void addRooms(qint64 count)
    {
        for (qint64 roomId = 1; roomId <= count; ++roomId)
            addRoom(roomId);
    }

    void addMember(qint64 userId, qint64 roomId)
    {
        m_storage->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }

    // The cache takes the storage, and the engine the cache; each of `receivers` receives every event.
    void startEngine(int receivers = 0)
    {
        m_cache = StorageCache::create(m_storage, nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_cache, nullptr);
        for (int i = 0; i < receivers; ++i) {
            QObject::connect(m_engine.get(), &Engine::engineEvent, [this](const EngineEvent &event) {
                m_received += event.type().value();
            });
        }
    }

    StorageCache &cache() { return *m_cache; }
    engine_impl::EngineImpl &engine() { return *m_engine; }
    // What the receivers saw, so that their work cannot be left out.
    qint64 received() const { return m_received; }

private:
    QTemporaryDir m_folder;
    StorageImpl *m_storage;
    StorageCache *m_cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    qint64 m_received = 0;
};
