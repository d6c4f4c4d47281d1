#pragma once

#include "users/UserPicture.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// The byte form of a user's picture inside messages. The reader returns false, after one critical log line,
// and leaves the target untouched when the bytes do not fit.
class UserPictureSerializer
{
public:
    // Zero bytes for the null picture.
    static QByteArray toByteArray(const UserPicture &userPicture);
    // Zero bytes give the null picture.
    static bool fromByteArray(const QByteArray &bytes, UserPicture *userPicture);
};

} // namespace client_server_protocol_impl
