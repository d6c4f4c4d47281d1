#pragma once

#include "users/User.h"

#include <QList>
#include <QtGlobal>

class ArgList;

namespace client_server_protocol_impl {

// The items of the responses that answer with a list of users (search, users by ids): the request id (Int32)
// and the users' list form (ByteArray), with no error item. One code for both, so their bytes agree.
class UserListItems
{
public:
    // As many users as fit the list budget (ListByteBudget); a warning gives the number left out.
    static ArgList toArgs(qint32 requestId, const QList<User> &users);
    // False, with the targets untouched, when an item is missing or mistyped or the users do not read.
    static bool read(const ArgList &args, qint32 *requestId, QList<User> *users);
};

} // namespace client_server_protocol_impl
