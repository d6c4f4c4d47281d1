/*
 * Maps the type of a changed server property to one protocol event and one circle of recipients.
 * The permission cases send straight to the connections of the sessions, while the option cases
 * share a helper that finds the administrators at the moment of sending. Nothing is remembered
 * between calls, so each change is handled on its own.
 */
#include "notification/ServerPropertyChangedEngineEventHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "messages/change_events/BasicGlobalPermissionsChangedEvent.h"
#include "messages/change_events/BasicPrivateRoomPermissionsChangedEvent.h"
#include "messages/change_events/BasicPublicRoomPermissionsChangedEvent.h"
#include "messages/change_events/DirectoryServerOptionsChangedEvent.h"
#include "messages/change_events/PushNotificationOptionsChangedEvent.h"
#include "messages/change_events/ServerSslOptionsChangedEvent.h"
#include "messages/change_events/SmtpServerOptionsChangedEvent.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSessionPool.h"

using namespace client_server_protocol;

ServerPropertyChangedEngineEventHandler::ServerPropertyChangedEngineEventHandler(
    const UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
{
}

void ServerPropertyChangedEngineEventHandler::handle(const ServerPropertyChangedEngineEvent &event)
{
    Engine *const engine = m_userSessionPool->engine();
    ServerPropertyEngine *const properties = engine->serverPropertyEngine();
    const TorvexServerUtil util(m_userSessionPool);
    // The values are read again from the engine: the event may be older than the stored value.
    switch (event.serverProperty().type().value()) {
    // The three permission cases need no look at the users: they differ only in the record they
    // read and the event they build from it.
    case ServerPropertyType::BasicGlobalPermissions:
        util.tcpConnectionsOfAllUserSessions().sendToClients(
            BasicGlobalPermissionsChangedEvent(properties->basicGlobalPermissions()));
        break;
    case ServerPropertyType::BasicPublicRoomPermissions:
        util.tcpConnectionsOfAllUserSessions().sendToClients(
            BasicPublicRoomPermissionsChangedEvent(properties->basicPublicRoomPermissions()));
        break;
    case ServerPropertyType::BasicPrivateRoomPermissions:
        util.tcpConnectionsOfAllUserSessions().sendToClients(
            BasicPrivateRoomPermissionsChangedEvent(properties->basicPrivateRoomPermissions()));
        break;
    case ServerPropertyType::ServerSslOptions:
        sendToAdministrators(ServerSslOptionsChangedEvent(properties->serverSslOptions()));
        break;
    case ServerPropertyType::PushNotificationOptions:
        sendToAdministrators(PushNotificationOptionsChangedEvent(properties->pushNotificationOptions()));
        break;
    case ServerPropertyType::DirectoryServerOptions:
        sendToAdministrators(DirectoryServerOptionsChangedEvent(properties->directoryServerOptions()));
        break;
    case ServerPropertyType::SmtpServerOptions:
        sendToAdministrators(SmtpServerOptionsChangedEvent(event.serverProperty().toSmtpServerOptions()));
        break;
    // A property type without a case above is passed over silently, so a new type that clients
    // must learn about needs its own case.
    default:
        break;
    }
}

void ServerPropertyChangedEngineEventHandler::sendToAdministrators(const NetworkMessage &message)
{
    // Administrators are selected anew for each message, so a user who gained or lost that right
    // since the last change is judged by the present record.
    UserEngine *const users = m_userSessionPool->engine()->userEngine();
    if (!users) {
        qCritical("No user engine: the administrators cannot be reached.");
        return;
    }
    // Users 1, 2 and 5, of whom 1 and 5 are administrators, give the list 1, 5. Without an
    // administrator it stays empty and names no recipient.
    QList<qint64> administratorIds;
    for (const User &user : users->selectAllUsers()) {
        if (user.isAdmin())
            administratorIds.append(user.userId());
    }
    TorvexServerUtil(m_userSessionPool).tcpConnectionsByUserIds(administratorIds).sendToClients(message);
}
