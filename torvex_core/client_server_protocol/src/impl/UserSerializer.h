#pragma once

#include "impl/ListByteBudget.h"
#include "serialization/ItemCodec.h"
#include "users/User.h"

#include <QByteArray>
#include <QList>

namespace client_server_protocol_impl {

// The byte forms of a user and of a list of users inside messages. Readers return false, after one critical
// log line, and leave the target untouched when the bytes do not fit.
class UserSerializer
{
public:
    // Zero bytes for the null user. The password hash item is always written empty: the stored hash is a
    // password verifier, which never leaves the server.
    static QByteArray toByteArray(const User &user);
    // Zero bytes give the null user.
    static bool fromByteArray(const QByteArray &bytes, User *user);

    // The longest leading run of users, in list order, whose list form is at most byteBudget bytes;
    // *writtenCount, when given, is the number written.
    static QByteArray toByteArray(const QList<User> &users,
                                  int byteBudget = client_server_protocol::ListByteBudget::Default,
                                  int *writtenCount = nullptr);
    // Keeps the order of the bytes.
    static bool fromByteArray(const QByteArray &bytes, QList<User> *users);
};

} // namespace client_server_protocol_impl

// A user as a ByteArray item of its byte form; bytes that do not fit fail the read.
template <>
struct ItemCodec<User> : SerializedItemCodec<User, client_server_protocol_impl::UserSerializer>
{
};
