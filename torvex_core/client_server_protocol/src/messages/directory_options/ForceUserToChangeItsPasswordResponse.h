#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The temporary password that the server generated and stored for the account. It travels in plain text to the
// administrator who asked; texts and log lines show only its length.
class ForceUserToChangeItsPasswordResponse final : public Response
{
public:
    ForceUserToChangeItsPasswordResponse();
    ForceUserToChangeItsPasswordResponse(qint32 requestId, const ResponseError &error, qint64 userId,
                                         const QString &newTemporaryPassword);

    qint64 userId() const { return m_userId; }
    const QString &newTemporaryPassword() const { return m_newTemporaryPassword; }

    static ForceUserToChangeItsPasswordResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_userId = 0;
    QString m_newTemporaryPassword;
};

} // namespace client_server_protocol
