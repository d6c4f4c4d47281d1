#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for a room's latest text messages: at most the given number, all with ids above the given one.
class LatestTextMessagesInRoomRequest final : public Request
{
public:
    LatestTextMessagesInRoomRequest();
    LatestTextMessagesInRoomRequest(qint32 requestId, qint64 roomId, qint64 greaterThanTextMessageId,
                                    qint32 maxTextMessagesLimit);

    static LatestTextMessagesInRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 greaterThanTextMessageId() const { return m_greaterThanTextMessageId; }
    qint32 maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }

private:
    qint64 m_roomId = 0;
    qint64 m_greaterThanTextMessageId = 0;
    qint32 m_maxTextMessagesLimit = 0;
};

} // namespace client_server_protocol
