#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Asks for the presence of users; an empty id list asks about everyone.
// Hand-written: a failure logs the reader's error text instead of the list.
class PresenceStatusesRequest final : public Request
{
public:
    PresenceStatusesRequest();
    PresenceStatusesRequest(qint32 requestId, const QList<qint64> &userIds);

    const QList<qint64> &userIds() const { return m_userIds; }

    // The ids are optional on the wire; a failed read logs the reader's error text alone.
    static PresenceStatusesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QList<qint64> m_userIds;
};

} // namespace client_server_protocol
