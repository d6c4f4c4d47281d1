#pragma once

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
    Type m_type;

    Type type() const { return m_type; }
};

struct FakeUserToRoomRelationEngine
{
    UserToRoomRelationSet m_relations;
    int m_selectCount = 0;

    UserToRoomRelationSet selectAllUserToRoomRelations()
    {
        ++m_selectCount;
        return m_relations;
    }
};

class FakeEngine : public QObject
{
    Q_OBJECT

public:
    FakeUserToRoomRelationEngine *userToRoomRelationEngine() { return &m_userToRoomRelationEngine; }

    FakeUserToRoomRelationEngine m_userToRoomRelationEngine;

Q_SIGNALS:
    void engineEvent(const FakeEngineEvent &event);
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
