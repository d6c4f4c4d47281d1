/*
 * Writes and reads the two items of a user list answer, the request id at index 0 and the users'
 * bytes at index 1.
 */
#include "impl/UserListItems.h"

#include "impl/ListByteBudget.h"
#include "impl/UserSerializer.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol_impl {

ArgList UserListItems::toArgs(qint32 requestId, const QList<User> &users)
{
    int writtenCount = 0;
    const QByteArray userBytes =
        UserSerializer::toByteArray(users, client_server_protocol::ListByteBudget::Default, &writtenCount);
    // Leaving users out does not fail the answer: with 500 users and 480 written, the warning says
    // 20 and the 480 are sent.
    if (writtenCount < users.size())
        qWarning() << users.size() - writtenCount << "Users were not serialized due to buffer overflow.";
    ArgList args;
    args.addInt32(requestId);
    args.addByteArray(userBytes);
    return args;
}

bool UserListItems::read(const ArgList &args, qint32 *requestId, QList<User> *users)
{
    // Everything is read into locals first, so a failure in the users' bytes cannot leave the
    // caller with a new request id alone.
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
