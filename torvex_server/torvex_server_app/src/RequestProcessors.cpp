#include "RequestProcessors.h"

#include "IntercomPermissionsOfUser.h"
#include "NetworkMessageProcessor.h"
#include "server/TorvexServer.h"
#include "TcpConnection.h"
#include "sessions/UserSessionPool.h"

#include <QDebug>

void attachRequestProcessors(TorvexServer *server, const QString &webRootDir)
{
    auto *processor = new NetworkMessageProcessor(server, server);
    QObject::connect(server, &TorvexServer::networkMessage, processor, &NetworkMessageProcessor::onNetworkMessage);
    server->userSessionPool()->setIntercomPermissionsFunction(intercomPermissionsOfUser);
    // The Web API's processor takes the server's HTTP sockets once it is built; until then they get no answer.
    qWarning().noquote() << "The Web API is not built yet: HTTP requests get no answer.";
}
