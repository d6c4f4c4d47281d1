#include "impl/UserSessionInfoSerializer.h"

#include "impl/EntityListForm.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol_impl {

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfo &userSessionInfo)
{
    if (userSessionInfo.isNull())
        return {};
    ArgList args;
    args.addByteArray(userSessionInfo.userSessionIdHash());
    args.addInt64(userSessionInfo.userSessionCreatedUtcInMillis());
    args.addUInt32(userSessionInfo.clientIpV4Address());
    args.addInt8(qint8(userSessionInfo.clientType().toInt()));
    return args.toByteArray();
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfo *userSessionInfo)
{
    if (bytes.isEmpty()) {
        *userSessionInfo = UserSessionInfo();
        return true;
    }
    ArgReader reader(bytes);
    const QByteArray userSessionIdHash = reader.readByteArray();
    const qint64 userSessionCreatedUtcInMillis = reader.readInt64();
    const quint32 clientIpV4Address = reader.readUInt32();
    const qint8 clientType = reader.readInt8();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *userSessionInfo = UserSessionInfo(userSessionIdHash, userSessionCreatedUtcInMillis, clientIpV4Address,
                                       ClientType::fromInt(clientType));
    return true;
}

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfoList &userSessionInfos, int byteBudget,
                                                  int *writtenCount)
{
    return EntityListForm::writeAll<UserSessionInfoSerializer>(userSessionInfos, byteBudget, writtenCount);
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfoList *userSessionInfos)
{
    return EntityListForm::readAll<UserSessionInfoSerializer, UserSessionInfo>(bytes, userSessionInfos);
}

} // namespace client_server_protocol_impl
