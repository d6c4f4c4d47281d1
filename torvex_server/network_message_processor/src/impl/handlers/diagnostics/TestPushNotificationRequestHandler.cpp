/*
 * Selects the sessions the request aims at, builds a test push for each one that has a device
 * token and hands it to the push sender. The answer is built after the loop and is the same
 * whether no push went out or many.
 */
#include "impl/handlers/diagnostics/TestPushNotificationRequestHandler.h"

#include "Engine.h"
#include "PushNotificationSender.h"
#include "ServerPropertyEngine.h"
#include "messages/options/TestPushNotificationResponse.h"
#include "push_texts/PushNotificationTexts.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::TestPushNotificationRequest;
using client_server_protocol::TestPushNotificationResponse;

Response *TestPushNotificationRequestHandler::handle()
{
    const UserSessionPool *const pool = server()->userSessionPool();
    // Only SenderOnly narrows the list; any other target value takes all sessions.
    const QList<UserSession *> sessions = request().target() == TestPushNotificationRequest::SenderOnly
                                              ? pool->userSessionsByUserId(userId())
                                              : pool->allUserSessions();
    QByteArray serverId;
    for (const UserSession *const session : sessions) {
        // The token check and the push text work from this one view of the session.
        const UserSessionView view = session->view();
        if (view.clientDeviceToken().isEmpty())
            continue;
        // Read once, and only when a push goes out: reading makes the id when there is none yet.
        if (serverId.isEmpty())
            serverId = server()->engine()->serverPropertyEngine()->serverId();
        // Runs per session, not per user: of three sessions of one user, one of them without a
        // token, two lead to a push, both with the same server id.
        server()->pushNotificationSender()->send(PushNotificationTexts::testPushNotification(view, serverId));
    }
    return new TestPushNotificationResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
