#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Asks for rooms by their ids, with their user-to-room relations.
// Hand-written: its text prints the ids comma-joined without spaces, unlike a form's id list.
class RoomsByRoomIdsRequest final : public Request
{
public:
    RoomsByRoomIdsRequest();
    RoomsByRoomIdsRequest(qint32 requestId, const QList<qint64> &roomIds);

    static RoomsByRoomIdsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &roomIds() const { return m_roomIds; }

private:
    QList<qint64> m_roomIds;
};

} // namespace client_server_protocol
