#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Ends one session, named by the id hash that the session descriptions carry.
// Hand-written: a failure logs the reader's error text instead of the list.
class DeleteUserSessionRequest final : public Request
{
public:
    DeleteUserSessionRequest();
    DeleteUserSessionRequest(qint32 requestId, const QByteArray &userSessionIdHash);

    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

    // A failure logs the reader's error text alone; an empty hash is accepted.
    static DeleteUserSessionRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QByteArray m_userSessionIdHash;
};

} // namespace client_server_protocol
