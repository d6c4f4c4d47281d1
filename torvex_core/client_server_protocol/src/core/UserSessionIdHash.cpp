/*
 * Hashes a session id with SHA-1 and keeps the first 16 of the digest's 20 bytes.
 */
#include "core/UserSessionIdHash.h"

#include <QCryptographicHash>

namespace client_server_protocol {

QByteArray calcUserSessionIdHash(const QByteArray &userSessionId)
{
    constexpr qsizetype hashLength = 16;
    return QCryptographicHash::hash(userSessionId, QCryptographicHash::Sha1).first(hashLength);
}

} // namespace client_server_protocol
