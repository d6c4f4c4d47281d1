#pragma once

#include <QByteArray>

namespace client_server_protocol {

// The 16 bytes by which messages name a user session without carrying its id: SHA-1 of the id, cut short.
QByteArray calcUserSessionIdHash(const QByteArray &userSessionId);

} // namespace client_server_protocol
