#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// Tells the connections of a user that one of the user's sessions was deleted, naming it by its id hash.
class UserSessionDeletedEvent final : public NetworkMessage
{
public:
    UserSessionDeletedEvent();
    explicit UserSessionDeletedEvent(const QByteArray &userSessionIdHash);

    static UserSessionDeletedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

private:
    QByteArray m_userSessionIdHash;
};

} // namespace client_server_protocol
