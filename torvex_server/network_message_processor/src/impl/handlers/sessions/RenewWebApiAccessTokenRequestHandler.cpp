/*
 * Issues a fresh web API access token for a user and hands its secret back in the response. The
 * target must exist; the secret is then drawn at random, its digest is stored with the user id and
 * expiry among the server properties, and the secret itself goes only into the answer.
 */
#include "impl/handlers/sessions/RenewWebApiAccessTokenRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"
#include "misc/RandomValues.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "settings/WebApiAccessToken.h"
#include "settings/WebApiAccessTokens.h"
#include "users/User.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::RenewWebApiAccessTokenResponse;
using client_server_protocol::Response;

Response *RenewWebApiAccessTokenRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    const qint64 targetUserId = request().targetUserId();
    if (engine->userEngine()->findUserByUserId(targetUserId).isNull()) {
        qWarning() << userNotFoundErrorText(targetUserId);
        // An empty byte array in place of the secret tells that no token was made; the stored
        // tokens are untouched.
        return new RenewWebApiAccessTokenResponse(request().requestId(), QByteArray());
    }
    if (targetUserId != userId()) {
        qWarning().noquote() << "Web API access token of userId=" + QString::number(targetUserId)
                                    + " renewed by userId=" + QString::number(userId());
    }
    const QByteArray secret = randomBytes(WebApiAccessToken::SecretSize);
    // The token collection is read, extended and set back as a whole, so the new token takes
    // effect only with the setter call below.
    WebApiAccessTokens tokens = engine->serverPropertyEngine()->webApiAccessTokens();
    tokens.insert(WebApiAccessToken(targetUserId, expireUtcInMillis(), WebApiAccessToken::digestOf(secret)));
    engine->serverPropertyEngine()->setWebApiAccessTokens(tokens);
    return new RenewWebApiAccessTokenResponse(request().requestId(), secret);
}

// Keeps the requested expiry only if it lies strictly in the future. With the clock at 1000, a
// request for 1001 stays 1001, while 1000 or 0 turns into -1.
qint64 RenewWebApiAccessTokenRequestHandler::expireUtcInMillis() const
{
    return request().expireUtcInMillis() > ServerClock::utcMillis() ? request().expireUtcInMillis() : -1;
}

} // namespace network_message_processor_impl
