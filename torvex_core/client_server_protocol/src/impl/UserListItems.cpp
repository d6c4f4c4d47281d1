#include "impl/UserListItems.h"

#include "impl/UserSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

ArgList UserListItems::toArgs(qint32 requestId, const QList<User> &users)
{
    ArgList args;
    args.addInt32(requestId);
    args.addByteArray(UserSerializer::toByteArray(users));
    return args;
}

bool UserListItems::read(const ArgList &args, qint32 *requestId, QList<User> *users)
{
    qint32 id = 0;
    QByteArray userBytes;
    QList<User> list;
    if (!(args.getInt32(0, &id) && args.getByteArray(1, &userBytes) && UserSerializer::fromByteArray(userBytes, &list)))
        return false;
    *requestId = id;
    *users = list;
    return true;
}

} // namespace client_server_protocol_impl
