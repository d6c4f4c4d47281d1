/*
 * Holds the data of one user to be imported and carries it to bytes and back. The instance method
 * writes one user and the static overload with the same name writes a list by calling it for the
 * items; reading is split the same way. The lists use EntityListForm's function-taking calls, so
 * no separate serializer class is needed. As with single records, empty bytes mean a null user.
 */
#include "serializers/UserToImport.h"

#include "impl/EntityListForm.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

using client_server_protocol_impl::EntityListForm;

// Any use of this constructor gives a non-null user, even with every argument empty. The two room
// lists are stored as given, with no check that the moderated rooms also occur among the rooms.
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
    if (m_isNull)
        return {};
    // The order and widths set here are the format; the reading method below has to change
    // together with it.
    ArgList args;
    args.addString(m_userName);
    args.addString(m_password);
    // One signed byte, read back through readInt8 and UserStatus::fromInt.
    args.addInt8(qint8(m_status.toInt()));
    args.addBool(m_isAdmin);
    args.addByteArray(m_properties.toByteArray());
    // Two lists of the same type follow each other, so swapping them on one side would still read
    // without an error but exchange membership and moderation.
    args.addInt64Vector(m_roomIds);
    args.addInt64Vector(m_moderatedRoomIds);
    return args.toByteArray();
}

bool UserToImport::fromByteArray(const QByteArray &bytes, UserToImport *userToImport)
{
    if (bytes.isEmpty()) {
        *userToImport = UserToImport();
        return true;
    }
    ArgReader reader(bytes);
    const QString userName = reader.readString();
    const QString password = reader.readString();
    const qint8 status = reader.readInt8();
    const bool isAdmin = reader.readBool();
    const QByteArray properties = reader.readByteArray();
    const QList<qint64> roomIds = reader.readInt64Vector();
    const QList<qint64> moderatedRoomIds = reader.readInt64Vector();
    // Fails without a log line of its own and before the target is touched; the caller learns of
    // it only through the result.
    if (reader.hasError())
        return false;
    *userToImport = UserToImport(userName, password, UserStatus::fromInt(status), isAdmin,
                                 UserProperties::fromByteArray(properties), roomIds, moderatedRoomIds);
    return true;
}

QByteArray UserToImport::toByteArray(const QList<UserToImport> &usersToImport, int byteBudget, int *writtenCount)
{
    // The lambda picks the instance overload for one user; the static one taking a list shares its
    // name.
    return EntityListForm::write(
        usersToImport, [](const UserToImport &userToImport) { return userToImport.toByteArray(); }, byteBudget,
        writtenCount);
}

bool UserToImport::fromByteArray(const QByteArray &bytes, QList<UserToImport> *usersToImport)
{
    // A bare fromByteArray is overloaded and could not be deduced as a template argument. The
    // lambda's pointer type selects the version for a single user.
    const auto readElement = [](const QByteArray &item, UserToImport *userToImport) {
        return fromByteArray(item, userToImport);
    };
    return EntityListForm::read(bytes, readElement, nullptr, usersToImport);
}

} // namespace client_server_protocol
