#pragma once

#include <QString>

class TorvexServer;

// Connects the server's client-protocol messages and HTTP sockets to the processors that answer them, with
// the server as their parent, and gives the sessions the intercom permissions of each user.
void attachRequestProcessors(TorvexServer *server, const QString &webRootDir);
