/*
 * Serializes accounts for import, one by one or as a list. The field layout is fixed once, in the
 * type list of UserToImportForm, and the list overloads hand each record to the single-record
 * ones, so both forms share that layout.
 */
#include "values/UserToImport.h"

#include "impl/EntityForm.h"
#include "impl/EntityListForm.h"

namespace client_server_protocol {

using client_server_protocol_impl::EntityFormFailureLog;
using client_server_protocol_impl::EntityListForm;

namespace {

using UserToImportForm = client_server_protocol_impl::EntityForm<UserToImport, QString, QString, UserStatus, bool,
                                                                 UserProperties, QList<qint64>, QList<qint64>>;

} // namespace

UserToImport::UserToImport(const QString &userName, const QString &password, UserStatus status, bool isAdmin,
                           const UserProperties &properties, const QList<qint64> &roomIds,
                           const QList<qint64> &moderatedRoomIds)
    : m_isNull(false)
    , m_userName(userName)
    , m_password(password)
    , m_status(status)
    , m_isAdmin(isAdmin)
    , m_properties(properties)
    , m_roomIds(roomIds)
    , m_moderatedRoomIds(moderatedRoomIds)
{
}

QByteArray UserToImport::toByteArray() const
{
    // The members follow the type list of the form. The compiler cannot catch a swap of the two
    // strings or of the two id lists, since their types are equal.
    return UserToImportForm::write(*this, m_userName, m_password, m_status, m_isAdmin, m_properties, m_roomIds,
                                   m_moderatedRoomIds);
}

bool UserToImport::fromByteArray(const QByteArray &bytes, UserToImport *userToImport)
{
    return UserToImportForm::read(bytes, userToImport, EntityFormFailureLog::None);
}

QByteArray UserToImport::toByteArray(const QList<UserToImport> &usersToImport, int byteBudget, int *writtenCount)
{
    // The lambda picks the single-record overload, which would be ambiguous by name alone.
    return EntityListForm::write(
        usersToImport, [](const UserToImport &userToImport) { return userToImport.toByteArray(); }, byteBudget,
        writtenCount);
}

bool UserToImport::fromByteArray(const QByteArray &bytes, QList<UserToImport> *usersToImport)
{
    // The parameter types select the single-record overload here too, so this does not call
    // itself.
    const auto readElement = [](const QByteArray &item, UserToImport *userToImport) {
        return fromByteArray(item, userToImport);
    };
    return EntityListForm::read(bytes, readElement, nullptr, usersToImport);
}

} // namespace client_server_protocol
