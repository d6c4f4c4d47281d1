#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Pages through a room, or through the replies to one message, from a boundary id in either direction. Built by
// the Web API only and never read from a peer, so it has no fromArgs.
// Hand-written: its direction travels as a bool, and its text leaves the direction out.
class TextMessagesInRoomRequest final : public Request
{
public:
    // The codes of the direction.
    static constexpr qint32 backwardDirection = 0;
    static constexpr qint32 forwardDirection = 1;

    TextMessagesInRoomRequest();
    // A parent id of 0 pages through the room's top-level messages.
    TextMessagesInRoomRequest(qint32 requestId, qint64 roomId, qint64 parentTextMessageId, qint64 boundaryTextMessageId,
                              qint32 maxTextMessagesLimit, qint32 direction);

    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    qint64 boundaryTextMessageId() const { return m_boundaryTextMessageId; }
    qint32 maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }
    qint32 direction() const { return m_direction; }

private:
    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
    qint64 m_boundaryTextMessageId = 0;
    qint32 m_maxTextMessagesLimit = 0;
    qint32 m_direction = backwardDirection;
};

} // namespace client_server_protocol
