#pragma once

#include "core/Response.h"
#include "values/PresenceStatus.h"

#include <QMap>

namespace client_server_protocol {

// The presence of each user asked about. No error item travels: the error is always NoError.
// Hand-written: its text is the map's own form, and a bare Null for the null response.
class PresenceStatusesResponse final : public Response
{
public:
    PresenceStatusesResponse();
    PresenceStatusesResponse(qint32 requestId, const QMap<qint64, PresenceStatus> &onlineStatuses);

    const QMap<qint64, PresenceStatus> &onlineStatuses() const { return m_onlineStatuses; }

    static PresenceStatusesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QMap<qint64, PresenceStatus> m_onlineStatuses;
};

} // namespace client_server_protocol
