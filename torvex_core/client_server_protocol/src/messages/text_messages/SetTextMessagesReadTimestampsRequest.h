#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Records that text messages were read, each at the time at the same place of the read times; without read
// times the server takes the time of the request.
// Hand-written: the read times must match the ids in number.
class SetTextMessagesReadTimestampsRequest final : public Request
{
public:
    SetTextMessagesReadTimestampsRequest();
    SetTextMessagesReadTimestampsRequest(qint32 requestId, const QList<qint64> &textMessageIds,
                                         const QList<qint64> &readTimestamps);

    // Read times are optional (older clients send only the ids), but when given there must be one per id.
    static SetTextMessagesReadTimestampsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QList<qint64> &textMessageIds() const { return m_textMessageIds; }
    const QList<qint64> &readTimestamps() const { return m_readTimestamps; }

private:
    QList<qint64> m_textMessageIds;
    QList<qint64> m_readTimestamps;
};

} // namespace client_server_protocol
