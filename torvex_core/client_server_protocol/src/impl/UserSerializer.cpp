/*
 * Binds users to the shared entity and list forms, with UserForm as the single layout. Unlike a
 * set, the QList is handed on in the caller's order, which therefore decides who falls within the
 * byte budget.
 */
#include "impl/UserSerializer.h"

#include "impl/EntityForm.h"
#include "impl/EntityListForm.h"

namespace client_server_protocol_impl {

namespace {

using UserForm = EntityForm<User, qint64, QString, QString, UserStatus, bool, UserProperties, qint64, qint64>;

} // namespace

QByteArray UserSerializer::toByteArray(const User &user)
{
    // The empty string fills the second QString place of UserForm; without it the status and all
    // later values would move up one item.
    return UserForm::write(user, user.userId(), user.userName(), QString(), user.status(), user.isAdmin(),
                           user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis());
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, User *user)
{
    return UserForm::read(bytes, user);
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
