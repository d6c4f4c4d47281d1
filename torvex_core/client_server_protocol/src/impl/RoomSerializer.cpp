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
    return EntityListForm::write(
        rooms, [](const Room &room) { return toByteArray(room); }, byteBudget, writtenCount);
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, RoomSet *rooms)
{
    const QMessageLogger logger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC);
    QList<Room> read;
    const auto readElement = [](const QByteArray &item, Room *room) { return fromByteArray(item, room); };
    if (!EntityListForm::read(bytes, readElement, &logger, &read))
        return false;
    *rooms = RoomSet(read);
    return true;
}

} // namespace client_server_protocol_impl
