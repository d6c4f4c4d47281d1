#pragma once

#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The real engine over a database in a temporary folder with rooms 1 and 2, a session pool over it and plain
// TCP clients for the sessions that are connected, for the benchmarks of engine changes reaching sessions.
class BenchSessionServer
{
public:
    BenchSessionServer()
    {
        m_storageCache = StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("b.db")), nullptr),
                                              nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_storageCache, nullptr);
        m_pool = std::make_unique<UserSessionPool>(&m_connectionPool, m_engine.get(), UserSessionTimeouts(), nullptr);
        m_storageCache->roomDao()->insertRoom(Room(1, RoomType::Public, QStringLiteral("room"), {}, 1, 1));
        m_storageCache->roomDao()->insertRoom(Room(2, RoomType::Public, QStringLiteral("other"), {}, 1, 1));
        m_listener.listen(QHostAddress::LocalHost);
    }
    ~BenchSessionServer()
    {
        m_pool.reset();
        m_clients.clear();
    }

    // A user, related to the room when given one, with one desktop session, connected when asked.
    void addUser(qint64 userId, qint64 roomId, bool connected)
    {
        insertUser(userId, roomId);
        UserSession *const session = m_pool->createUserSession(userId, userSessionIdOf(userId), ClientType::Windows,
                                                               {}, {}, {}, true);
        if (connected)
            connect(session->userSessionId());
    }

    // A user of the room whose only session is an Android phone with a device token, not connected.
    void addOfflinePhoneUser(qint64 userId, qint64 roomId)
    {
        insertUser(userId, roomId);
        m_pool->createUserSession(userId, userSessionIdOf(userId), ClientType::Android,
                                  QStringLiteral("device-token-%1").arg(userId), {}, QByteArray(32, char(userId)),
                                  true);
    }

    // Drops what the clients received so far and ends the turn, so that no buffer grows during a run.
    void drainClients()
    {
        QCoreApplication::processEvents();
        for (const auto &client : m_clients)
            client->readAll();
    }

    UserSessionPool &pool() { return *m_pool; }
    Engine &engine() { return *m_engine; }

private:
    static QByteArray userSessionIdOf(qint64 userId) { return QByteArray::number(userId).leftJustified(32, '.'); }

    void insertUser(qint64 userId, qint64 roomId)
    {
        m_storageCache->userDao()->insertUser(User(userId, QStringLiteral("u%1").arg(userId),
                                                   QStringLiteral("verifier"), UserStatus::Active, false, {}, 1, 1));
        if (roomId)
            m_storageCache->userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(userId, roomId, {}));
    }

    void connect(const QByteArray &userSessionId)
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        client->waitForConnected();
        m_listener.waitForNewConnection(10000);
        QTcpSocket *const accepted = m_listener.nextPendingConnection();
        // The connection moves its socket to a worker thread, which a socket with a parent cannot follow.
        accepted->setParent(nullptr);
        if (TcpConnection *const connection = m_connectionPool.newConnection(accepted))
            connection->setUserSessionId(userSessionId);
        m_clients.push_back(std::move(client));
    }

    QTemporaryDir m_folder;
    StorageCache *m_storageCache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    TcpConnectionPool m_connectionPool;
    std::unique_ptr<UserSessionPool> m_pool;
    QTcpServer m_listener;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};
