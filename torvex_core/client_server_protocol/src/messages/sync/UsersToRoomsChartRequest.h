#pragma once

#include "core/Request.h"

#include <QByteArray>

namespace client_server_protocol {

// Asks for the requester's users-to-rooms chart, naming the checksum of the chart it already holds so that an
// unchanged chart need not travel again.
class UsersToRoomsChartRequest final : public Request
{
public:
    UsersToRoomsChartRequest();
    UsersToRoomsChartRequest(qint32 requestId, const QByteArray &slaveChartChecksum);

    static UsersToRoomsChartRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &slaveChartChecksum() const { return m_slaveChartChecksum; }

private:
    QByteArray m_slaveChartChecksum;
};

} // namespace client_server_protocol
