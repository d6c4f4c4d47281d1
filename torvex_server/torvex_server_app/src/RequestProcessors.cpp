/*
 * Creates the message processor first, because the HTTP processor is built on it: both kinds of
 * request end up sharing that instance. The permissions function is set before the HTTP processor
 * is created, and each processor is then fed by its server signal.
 */
#include "RequestProcessors.h"

#include "HttpRequestProcessor.h"
#include "IntercomPermissionsOfUser.h"
#include "NetworkMessageProcessor.h"
#include "server/TorvexServer.h"
#include "TcpConnection.h"
#include "sessions/UserSessionPool.h"

#include <QTcpSocket>

void attachRequestProcessors(TorvexServer *server, const QString &webRootDir)
{
    auto *processor = new NetworkMessageProcessor(server, server);
    QObject::connect(server, &TorvexServer::networkMessage, processor, &NetworkMessageProcessor::onNetworkMessage);
    server->userSessionPool()->setIntercomPermissionsFunction(intercomPermissionsOfUser);
    HttpRequestProcessor *const webApi = HttpRequestProcessor::create(server, processor, webRootDir, server);
    QObject::connect(server, &TorvexServer::httpRequest, webApi, &HttpRequestProcessor::onHttpRequest);
}
