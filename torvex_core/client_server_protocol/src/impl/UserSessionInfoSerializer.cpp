/*
 * Turns one session description, or a list of them, into bytes and back by handing the work to two
 * shared templates. The alias fixes the field types once for both directions, and the list
 * functions name this class as the serializer of a single element.
 */
#include "impl/UserSessionInfoSerializer.h"

#include "impl/EntityForm.h"
#include "impl/EntityListForm.h"

namespace client_server_protocol_impl {

namespace {

using UserSessionInfoForm = EntityForm<UserSessionInfo, QByteArray, qint64, quint32, ClientType>;

} // namespace

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfo &userSessionInfo)
{
    // Keep these arguments in the order of the alias's types: id hash, creation time, address,
    // client type. Changing it changes the byte form.
    return UserSessionInfoForm::write(userSessionInfo, userSessionInfo.userSessionIdHash(),
                                      userSessionInfo.userSessionCreatedUtcInMillis(),
                                      userSessionInfo.clientIpV4Address(), userSessionInfo.clientType());
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfo *userSessionInfo)
{
    return UserSessionInfoForm::read(bytes, userSessionInfo);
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
