/*
 * Provides in-memory session, pool, event and engine types that a test fills by hand. The server
 * object owns the pool and the engine by value and hands out raw pointers to them, so those
 * pointers last only as long as the server. No code here emits a signal: a change to a session
 * field or to the relation set stays silent until the test emits the matching signal itself.
 */
#pragma once

#include "UdpMembershipChange.h"
#include "sets/UserToRoomRelationSet.h"
#include "values/UserIntercomSummary.h"
#include "values/UserSessionSettings.h"

#include <QByteArray>
#include <QObject>

// Stand-ins for the session side of the server, with the names the UDP glue reads.
struct FakeUserSession
{
    qint64 m_userId = 0;
    QByteArray m_userSessionId;
    QByteArray m_userSessionIdHash;
    UserIntercomSummary m_userIntercomSummary;
    UserSessionSettings m_userSessionSettings;
    QByteArray m_udpCryptKey;

    qint64 userId() const { return m_userId; }
    QByteArray userSessionId() const { return m_userSessionId; }
    QByteArray userSessionIdHash() const { return m_userSessionIdHash; }
    UserIntercomSummary userIntercomSummary() const { return m_userIntercomSummary; }
    UserSessionSettings userSessionSettings() const { return m_userSessionSettings; }
    QByteArray udpCryptKey() const { return m_udpCryptKey; }
};

// Keeps no list of sessions. A signal carries just the pointer its emitter passes, so the test
// owns the session and must keep it alive until the slots have finished with it.
class FakeUserSessionPool : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void userSessionCreated(FakeUserSession *session);
    void userSessionIsAboutToBeDestroyed(FakeUserSession *session);
    void userSessionIdleStateChanged(FakeUserSession *session);
    void userSessionUserIntercomSummaryChanged(FakeUserSession *session);
    void userSessionClientSettingsChanged(FakeUserSession *session);
    void userSessionUdpCryptKeyChanged(FakeUserSession *session);
};

struct FakeEngineEvent
{
    enum class Type { UserUpdated = 1, UserDeleted = 2, RoomCreated = 6, RoomUpdated = 7, RoomDeleted = 8,
                      RelationCreated = 10, RelationUpdated = 11, RelationDeleted = 12, TextMessagesCreated = 13 };
    // Has no default, unlike the two ids, so set it whenever an event is made:
    // {Type::RelationCreated, 1, 10} stands for user 1 and room 10.
    Type m_type;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;

    Type type() const { return m_type; }
};

// What the server's own conversion makes of the real events of these types.
inline UdpMembershipChange udpMembershipChangeOf(const FakeEngineEvent &event)
{
    using Type = FakeEngineEvent::Type;
    switch (event.m_type) {
    case Type::RelationCreated:
        return UdpMembershipChange::relationCreated(event.m_userId, event.m_roomId);
    case Type::RelationDeleted:
        return UdpMembershipChange::relationDeleted(event.m_userId, event.m_roomId);
    case Type::RoomCreated:
        return UdpMembershipChange::roomCreated(event.m_roomId);
    case Type::RoomDeleted:
        return UdpMembershipChange::roomDeleted(event.m_roomId);
    case Type::UserDeleted:
        return UdpMembershipChange::userDeleted(event.m_userId);
    // The update types and TextMessagesCreated end up here and give a default-constructed change.
    // An enumerator added later does too, without a compiler warning about a missing case in most
    // setups.
    default:
        return UdpMembershipChange();
    }
}

struct FakeUserToRoomRelationEngine
{
    UserToRoomRelationSet m_relations;
    // Both counters only grow, so a test that checks for one more select compares with the value
    // it read before.
    int m_selectCount = 0;
    int m_selectRoomCount = 0;

    UserToRoomRelationSet selectAllUserToRoomRelations()
    {
        ++m_selectCount;
        return m_relations;
    }

    // Scans the whole set and counts the call even when nothing matches. With relations (1, 10),
    // (2, 10) and (2, 11), room 10 gives the first two and room 12 an empty set.
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId)
    {
        ++m_selectRoomCount;
        UserToRoomRelationSet relations;
        for (const UserToRoomRelation &relation : m_relations) {
            if (relation.roomId() == roomId)
                relations.insert(relation);
        }
        return relations;
    }
};

class FakeEngine : public QObject
{
    Q_OBJECT

public:
    FakeUserToRoomRelationEngine *userToRoomRelationEngine() { return &m_userToRoomRelationEngine; }

    // Public so that a test can fill the relations and read the counters directly.
    FakeUserToRoomRelationEngine m_userToRoomRelationEngine;

Q_SIGNALS:
    void engineEvent(const FakeEngineEvent &event);
    void transactionRolledBack();
};

class FakeServer : public QObject
{
public:
    FakeUserSessionPool *userSessionPool() { return &m_userSessionPool; }
    FakeEngine *engine() { return &m_engine; }

private:
    FakeUserSessionPool m_userSessionPool;
    FakeEngine m_engine;
};
