#include "impl/RoomSerializer.h"

#include "impl/EntityListForm.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol_impl {

QByteArray RoomSerializer::toByteArray(const Room &room)
{
    if (room.isNull())
        return {};
    ArgList args;
    args.addInt64(room.roomId());
    args.addInt8(qint8(room.roomType().toInt()));
    args.addString(room.roomName());
    args.addByteArray(room.properties().toByteArray());
    args.addInt64(room.createdUtcMillis());
    args.addInt64(room.lastModifiedUtcMillis());
    return args.toByteArray();
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, Room *room)
{
    if (bytes.isEmpty()) {
        *room = Room();
        return true;
    }
    ArgReader reader(bytes);
    const qint64 roomId = reader.readInt64();
    const qint8 roomType = reader.readInt8();
    const QString roomName = reader.readString();
    const QByteArray properties = reader.readByteArray();
    const qint64 createdUtcMillis = reader.readInt64();
    const qint64 lastModifiedUtcMillis = reader.readInt64();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *room = Room(roomId, RoomType::fromInt(roomType), roomName, RoomProperties::fromByteArray(properties),
                 createdUtcMillis, lastModifiedUtcMillis);
    return true;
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
