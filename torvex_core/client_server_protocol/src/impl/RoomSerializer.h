#pragma once

#include "impl/ListByteBudget.h"
#include "rooms/Room.h"
#include "sets/RoomSet.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// The byte forms of a room and of a set of rooms inside messages. Readers return false, after one critical
// log line, and leave the target untouched when the bytes do not fit.
class RoomSerializer
{
public:
    // Zero bytes for the null room.
    static QByteArray toByteArray(const Room &room);
    // Zero bytes give the null room.
    static bool fromByteArray(const QByteArray &bytes, Room *room);

    // The longest leading run of rooms, in ascending id order, whose list form is at most byteBudget bytes;
    // *writtenCount, when given, is the number written.
    static QByteArray toByteArray(const RoomSet &rooms, int byteBudget = client_server_protocol::ListByteBudget::Default,
                                  int *writtenCount = nullptr);
    static bool fromByteArray(const QByteArray &bytes, RoomSet *rooms);
};

} // namespace client_server_protocol_impl
