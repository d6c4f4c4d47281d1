#pragma once

#include "UdpDatagramProcessor.h"
#include "sets/UserToRoomRelationSet.h"

#include <QObject>

#include <functional>
#include <type_traits>

class UserIntercomSummary;

// Keeps the UDP thread's picture of the sessions and room memberships in step with the main thread: every
// session becomes a UDP connection, its key, intercom summary and voice echo flag follow it, and each change of a
// room membership hands over the whole membership set again. It only forwards; each call is queued to the UDP
// thread in the order it was made.
//
// The server gives userSessionPool(), whose signals userSessionCreated, userSessionIsAboutToBeDestroyed,
// userSessionUserIntercomSummaryChanged, userSessionClientSettingsChanged and userSessionUdpCryptKeyChanged carry
// a session with userId(), userSessionId(), userSessionIdHash(), userIntercomSummary(), userSessionSettings() and
// udpCryptKey(); and engine(), whose userToRoomRelationEngine() reads selectAllUserToRoomRelations() and whose
// engineEvent signal carries an event whose type() is an enumeration or has value(), its number.
class UdpDatagramProcessorHandler : public QObject
{
public:
    template <typename Server>
    UdpDatagramProcessorHandler(UdpDatagramProcessor *udpDatagramProcessor, Server *server);

private:
    // An enumeration converts to its number; a value class gives it by value().
    template <typename Type>
    static int engineEventTypeNumber(const Type &type)
    {
        if constexpr (std::is_enum_v<Type>)
            return static_cast<int>(type);
        else
            return type.value();
    }

    void createUdpConnection(qint64 userId, const QByteArray &userSessionId, const QByteArray &userSessionIdHash);
    void deleteUdpConnection(const QByteArray &userSessionId);
    void setUserIntercomSummary(const QByteArray &userSessionId, const UserIntercomSummary &userIntercomSummary);
    void setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled);
    void setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey);
    void onEngineEvent(int engineEventType);
    void sendUserToRoomRelations();

    UdpDatagramProcessor *m_udpDatagramProcessor;
    std::function<UserToRoomRelationSet()> m_selectAllUserToRoomRelations;
};

template <typename Server>
UdpDatagramProcessorHandler::UdpDatagramProcessorHandler(UdpDatagramProcessor *udpDatagramProcessor, Server *server)
    : QObject(server)
    , m_udpDatagramProcessor(udpDatagramProcessor)
    , m_selectAllUserToRoomRelations(
          [engine = server->engine()] { return engine->userToRoomRelationEngine()->selectAllUserToRoomRelations(); })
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
            [this](const auto &engineEvent) { onEngineEvent(engineEventTypeNumber(engineEvent.type())); });
}
