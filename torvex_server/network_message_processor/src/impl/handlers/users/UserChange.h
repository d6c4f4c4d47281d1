#pragma once

#include "enums/UserStatus.h"
#include "users/UserProperties.h"

#include <QString>

class User;

namespace network_message_processor_impl {

// A stored account taken apart so that a handler replaces the fields it changes; the rest stays as stored.
struct UserChange
{
    explicit UserChange(const User &stored);

    // The account with the changed fields, modified now.
    User toUser() const;

    qint64 userId;
    QString userName;
    QString passwordHash;
    UserStatus status;
    bool isAdmin;
    UserProperties properties;
    qint64 createdUtcMillis;
};

} // namespace network_message_processor_impl
