#include "impl/UserSerializer.h"

#include "impl/EntityListForm.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol_impl {

QByteArray UserSerializer::toByteArray(const User &user)
{
    if (user.isNull())
        return {};
    ArgList args;
    args.addInt64(user.userId());
    args.addString(user.userName());
    args.addString(QString());
    args.addInt8(qint8(user.status().toInt()));
    args.addBool(user.isAdmin());
    args.addByteArray(user.properties().toByteArray());
    args.addInt64(user.createdUtcMillis());
    args.addInt64(user.lastModifiedUtcMillis());
    return args.toByteArray();
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, User *user)
{
    if (bytes.isEmpty()) {
        *user = User();
        return true;
    }
    ArgReader reader(bytes);
    const qint64 userId = reader.readInt64();
    const QString userName = reader.readString();
    const QString passwordHash = reader.readString();
    const qint8 status = reader.readInt8();
    const bool isAdmin = reader.readBool();
    const QByteArray properties = reader.readByteArray();
    const qint64 createdUtcMillis = reader.readInt64();
    const qint64 lastModifiedUtcMillis = reader.readInt64();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *user = User(userId, userName, passwordHash, UserStatus::fromInt(status), isAdmin,
                 UserProperties::fromByteArray(properties), createdUtcMillis, lastModifiedUtcMillis);
    return true;
}

QByteArray UserSerializer::toByteArray(const QList<User> &users, int byteBudget, int *writtenCount)
{
    return EntityListForm::writeAll<UserSerializer>(users, byteBudget, writtenCount);
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, QList<User> *users)
{
    return EntityListForm::readAll<UserSerializer, User>(bytes, users);
}

} // namespace client_server_protocol_impl
