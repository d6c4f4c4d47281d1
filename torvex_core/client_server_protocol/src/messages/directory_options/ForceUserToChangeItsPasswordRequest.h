#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Gives a user's account a new temporary password, which the user must change at the next login.
class ForceUserToChangeItsPasswordRequest final : public Request
{
public:
    ForceUserToChangeItsPasswordRequest();
    ForceUserToChangeItsPasswordRequest(qint32 requestId, qint64 userId);

    qint64 userId() const { return m_userId; }

    static ForceUserToChangeItsPasswordRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
