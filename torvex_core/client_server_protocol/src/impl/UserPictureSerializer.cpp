#include "impl/UserPictureSerializer.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol_impl {

QByteArray UserPictureSerializer::toByteArray(const UserPicture &userPicture)
{
    if (userPicture.isNull())
        return {};
    ArgList args;
    args.addInt64(userPicture.userId());
    args.addByteArray(userPicture.imageData());
    args.addByteArray(userPicture.properties().toByteArray());
    args.addInt64(userPicture.createdUtcMillis());
    args.addInt64(userPicture.lastModifiedUtcMillis());
    return args.toByteArray();
}

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *userPicture)
{
    if (bytes.isEmpty()) {
        *userPicture = UserPicture();
        return true;
    }
    ArgReader reader(bytes);
    const qint64 userId = reader.readInt64();
    const QByteArray imageData = reader.readByteArray();
    const QByteArray properties = reader.readByteArray();
    const qint64 createdUtcMillis = reader.readInt64();
    const qint64 lastModifiedUtcMillis = reader.readInt64();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *userPicture = UserPicture(userId, imageData, UserPictureProperties::fromByteArray(properties), createdUtcMillis,
                               lastModifiedUtcMillis);
    return true;
}

} // namespace client_server_protocol_impl
