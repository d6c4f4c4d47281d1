/*
 * Receives what the constructor's connections report and passes it to the UDP side. Session
 * operations go straight to the thread object, while memberships go through UdpDatagramProcessor,
 * singly or as a whole set. After createUdpConnection has introduced a session, the later calls
 * name it by its session id alone.
 */
#include "UdpDatagramProcessorHandler.h"

#include "impl/UdpDatagramProcessorThread.h"
#include "values/UserIntercomSummary.h"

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

void UdpDatagramProcessorHandler::applyMembershipChange(const UdpMembershipChange &change)
{
    // The engine's signal also brings events that touch no membership; they arrive as null changes
    // and end here.
    if (change.isNull())
        return;
    // A room is made with its members in one go, announced by no relation event of their own.
    if (change.kind() == UdpMembershipChange::Kind::RoomCreated) {
        // The members are read at the moment of the event: room 7 with users 3 and 5 goes on as
        // members set for 7 with those two ids. The RoomCreated kind itself is not passed on.
        m_udpDatagramProcessor->applyMembershipChange(
            UdpMembershipChange::roomMembersSet(change.roomId(), m_selectRoomMemberUserIds(change.roomId())));
        return;
    }
    m_udpDatagramProcessor->applyMembershipChange(change);
}

void UdpDatagramProcessorHandler::sendUserToRoomRelations()
{
    // Reads all relations anew on each call, so after a rollback nobody has to work out which
    // changes were undone.
    m_udpDatagramProcessor->setUserToRoomRelations(m_selectAllUserToRoomRelations());
}
