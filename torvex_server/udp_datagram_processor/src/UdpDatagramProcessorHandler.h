#pragma once

#include "UdpDatagramProcessor.h"
#include "UdpMembershipChange.h"
#include "sets/UserToRoomRelationSet.h"

#include <QList>
#include <QObject>

#include <functional>
#include <type_traits>

class UserIntercomSummary;

// Keeps the UDP thread's picture of the sessions and room memberships in step with the main thread: every
// session becomes a UDP connection, its key, intercom summary and voice echo flag follow it, and each change of a
// room membership is applied to the UDP side's sets as it is announced; the whole set is read at the start and
// again after a rollback, which may undo announced changes. It only forwards; each call is queued to the UDP
// thread in the order it was made.
//
// The server gives userSessionPool(), whose signals userSessionCreated, userSessionIsAboutToBeDestroyed,
// userSessionUserIntercomSummaryChanged, userSessionClientSettingsChanged and userSessionUdpCryptKeyChanged carry
// a session with userId(), userSessionId(), userSessionIdHash(), userIntercomSummary(), userSessionSettings() and
// udpCryptKey(); and engine(), whose userToRoomRelationEngine() reads selectAllUserToRoomRelations() and
// selectUserToRoomRelationsByRoomId(roomId), whose engineEvent signal carries an event that
// udpMembershipChangeOf(event), found by argument-dependent lookup, turns into a UdpMembershipChange, and whose
// transactionRolledBack signal tells that written data was undone.
class UdpDatagramProcessorHandler : public QObject
{
public:
    template <typename Server>
    UdpDatagramProcessorHandler(UdpDatagramProcessor *udpDatagramProcessor, Server *server);

private:
    void createUdpConnection(qint64 userId, const QByteArray &userSessionId, const QByteArray &userSessionIdHash);
    void deleteUdpConnection(const QByteArray &userSessionId);
    void setUserIntercomSummary(const QByteArray &userSessionId, const UserIntercomSummary &userIntercomSummary);
    void setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled);
    void setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey);
    void applyMembershipChange(const UdpMembershipChange &change);
    void sendUserToRoomRelations();

    UdpDatagramProcessor *m_udpDatagramProcessor;
    std::function<UserToRoomRelationSet()> m_selectAllUserToRoomRelations;
    std::function<QList<qint64>(qint64 roomId)> m_selectRoomMemberUserIds;
};

template <typename Server>
UdpDatagramProcessorHandler::UdpDatagramProcessorHandler(UdpDatagramProcessor *udpDatagramProcessor, Server *server)
    : QObject(server)
    , m_udpDatagramProcessor(udpDatagramProcessor)
    , m_selectAllUserToRoomRelations(
          [engine = server->engine()] { return engine->userToRoomRelationEngine()->selectAllUserToRoomRelations(); })
    , m_selectRoomMemberUserIds([engine = server->engine()](qint64 roomId) {
        return engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(roomId).userIds().values();
    })
{
    sendUserToRoomRelations();

    auto *const pool = server->userSessionPool();
    using Pool = std::remove_pointer_t<decltype(pool)>;
    connect(pool, &Pool::userSessionCreated, this, [this](auto *session) {
        createUdpConnection(session->userId(), session->userSessionId(), session->userSessionIdHash());
    });
    connect(pool, &Pool::userSessionIsAboutToBeDestroyed, this,
            [this](auto *session) { deleteUdpConnection(session->userSessionId()); });
    connect(pool, &Pool::userSessionUserIntercomSummaryChanged, this, [this](auto *session) {
        setUserIntercomSummary(session->userSessionId(), session->userIntercomSummary());
    });
    connect(pool, &Pool::userSessionClientSettingsChanged, this, [this](auto *session) {
        setVoiceEchoEnabled(session->userSessionId(), session->userSessionSettings().isVoiceEchoEnabled());
    });
    connect(pool, &Pool::userSessionUdpCryptKeyChanged, this,
            [this](auto *session) { setUdpCryptKey(session->userSessionId(), session->udpCryptKey()); });

    auto *const engine = server->engine();
    using Engine = std::remove_pointer_t<decltype(engine)>;
    connect(engine, &Engine::engineEvent, this,
            [this](const auto &engineEvent) { applyMembershipChange(udpMembershipChangeOf(engineEvent)); });
    connect(engine, &Engine::transactionRolledBack, this, &UdpDatagramProcessorHandler::sendUserToRoomRelations);
}
