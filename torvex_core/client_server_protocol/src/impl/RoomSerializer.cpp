/*
 * Binds rooms to the shared entity and list forms. RoomForm fixes the item types and their order
 * for both directions, and the set functions hand this class to EntityListForm, which handles the
 * single rooms through it.
 */
#include "impl/RoomSerializer.h"

#include "impl/EntityForm.h"
#include "impl/EntityListForm.h"

namespace client_server_protocol_impl {

namespace {

using RoomForm = EntityForm<Room, qint64, RoomType, QString, RoomProperties, qint64, qint64>;

} // namespace

QByteArray RoomSerializer::toByteArray(const Room &room)
{
    // The values must follow RoomForm's type list; the two times at the end share a type, so
    // swapping them would still compile.
    return RoomForm::write(room, room.roomId(), room.roomType(), room.roomName(), room.properties(),
                           room.createdUtcMillis(), room.lastModifiedUtcMillis());
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, Room *room)
{
    return RoomForm::read(bytes, room);
}

QByteArray RoomSerializer::toByteArray(const RoomSet &rooms, int byteBudget, int *writtenCount)
{
    return EntityListForm::writeAll<RoomSerializer>(rooms, byteBudget, writtenCount);
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, RoomSet *rooms)
{
    return EntityListForm::readAll<RoomSerializer, Room>(bytes, rooms);
}

} // namespace client_server_protocol_impl
