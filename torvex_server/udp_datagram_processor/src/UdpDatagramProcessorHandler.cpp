#include "UdpDatagramProcessorHandler.h"

#include "impl/UdpDatagramProcessorThread.h"
#include "values/UserIntercomSummary.h"

namespace {

// The engine events that create, update or delete a user-to-room relation.
constexpr int kUserToRoomRelationCreatedEngineEvent = 10;
constexpr int kUserToRoomRelationDeletedEngineEvent = 12;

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
    if (engineEventType >= kUserToRoomRelationCreatedEngineEvent
        && engineEventType <= kUserToRoomRelationDeletedEngineEvent)
        sendUserToRoomRelations();
}

void UdpDatagramProcessorHandler::sendUserToRoomRelations()
{
    m_udpDatagramProcessor->setUserToRoomRelations(m_selectAllUserToRoomRelations());
}
