#pragma once

#include "impl/ListByteBudget.h"
#include "serialization/ItemCodec.h"
#include "values/UserSessionInfo.h"
#include "values/UserSessionInfoList.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// The byte forms of a session's description and of a list of them inside messages. Readers return false,
// after one critical log line, and leave the target untouched when the bytes do not fit.
class UserSessionInfoSerializer
{
public:
    // Zero bytes for the null description.
    static QByteArray toByteArray(const UserSessionInfo &userSessionInfo);
    // Zero bytes give the null description.
    static bool fromByteArray(const QByteArray &bytes, UserSessionInfo *userSessionInfo);

    // The longest leading run of descriptions, in list order, whose list form is at most byteBudget bytes;
    // *writtenCount, when given, is the number written.
    static QByteArray toByteArray(const UserSessionInfoList &userSessionInfos,
                                  int byteBudget = client_server_protocol::ListByteBudget::Default,
                                  int *writtenCount = nullptr);
    // Keeps the order of the bytes.
    static bool fromByteArray(const QByteArray &bytes, UserSessionInfoList *userSessionInfos);
};

} // namespace client_server_protocol_impl

// A user's sessions as a ByteArray item of their list form; bytes that do not fit fail the read.
template <>
struct ItemCodec<UserSessionInfoList>
    : SerializedItemCodec<UserSessionInfoList, client_server_protocol_impl::UserSessionInfoSerializer>
{
};
