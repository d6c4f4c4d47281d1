#include "UdpDatagramProcessorHandler.h"

#include "impl/UdpDatagramProcessorThread.h"
#include "values/UserIntercomSummary.h"

namespace {

// The engine events after which room memberships may differ: a relation created, updated or deleted, and a
// room created or deleted with its relations or a user deleted with every relation of theirs, which announce
// no relation event of their own.
bool changesRoomMemberships(int engineEventType)
{
    switch (engineEventType) {
    case 2:  // UserDeletedEngineEvent
    case 6:  // RoomCreatedEngineEvent
    case 8:  // RoomDeletedEngineEvent
    case 10: // UserToRoomRelationCreatedEngineEvent
    case 11: // UserToRoomRelationUpdatedEngineEvent
    case 12: // UserToRoomRelationDeletedEngineEvent
        return true;
    default:
        return false;
    }
}

} // namespace

void UdpDatagramProcessorHandler::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                                      const QByteArray &userSessionIdHash)
{
    m_udpDatagramProcessor->thread()->createUdpConnection(userId, userSessionId, userSessionIdHash);
}

void UdpDatagramProcessorHandler::deleteUdpConnection(const QByteArray &userSessionId)
{
    m_udpDatagramProcessor->thread()->deleteUdpConnectionByUserSessionId(userSessionId);
}

void UdpDatagramProcessorHandler::setUserIntercomSummary(const QByteArray &userSessionId,
                                                         const UserIntercomSummary &userIntercomSummary)
{
    m_udpDatagramProcessor->thread()->setUserIntercomSummary(userSessionId, userIntercomSummary);
}

void UdpDatagramProcessorHandler::setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled)
{
    m_udpDatagramProcessor->thread()->setVoiceEchoEnabled(userSessionId, isVoiceEchoEnabled);
}

void UdpDatagramProcessorHandler::setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey)
{
    m_udpDatagramProcessor->thread()->setUdpCryptKey(userSessionId, udpCryptKey);
}

void UdpDatagramProcessorHandler::onEngineEvent(int engineEventType)
{
    if (changesRoomMemberships(engineEventType))
        sendUserToRoomRelations();
}

void UdpDatagramProcessorHandler::sendUserToRoomRelations()
{
    m_udpDatagramProcessor->setUserToRoomRelations(m_selectAllUserToRoomRelations());
}
