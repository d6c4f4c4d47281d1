#pragma once

#include "enums/UserStatus.h"
#include "impl/ListByteBudget.h"
#include "serialization/ItemCodec.h"
#include "users/UserProperties.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// One account that a user import asks the server to create, with the rooms it joins. The password is plain
// text (empty: the server chooses one), so the record has no debug text.
class UserToImport
{
public:
    UserToImport() = default;
    UserToImport(const QString &userName, const QString &password, UserStatus status, bool isAdmin,
                 const UserProperties &properties, const QList<qint64> &roomIds,
                 const QList<qint64> &moderatedRoomIds);

    bool isNull() const { return m_isNull; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    UserStatus status() const { return m_status; }
    bool isAdmin() const { return m_isAdmin; }
    const UserProperties &properties() const { return m_properties; }
    const QList<qint64> &roomIds() const { return m_roomIds; }
    // Public rooms joined as moderator; an id in both lists counts as moderated.
    const QList<qint64> &moderatedRoomIds() const { return m_moderatedRoomIds; }

    // Zero bytes for the null record.
    QByteArray toByteArray() const;
    // Zero bytes give the null record; bytes that do not fit give false, no log line, and *userToImport
    // untouched (the message that carries them reports it).
    static bool fromByteArray(const QByteArray &bytes, UserToImport *userToImport);

    // The longest leading run of records whose list form is at most byteBudget bytes; *writtenCount, when
    // given, is the number written.
    static QByteArray toByteArray(const QList<UserToImport> &usersToImport, int byteBudget = ListByteBudget::Default,
                                  int *writtenCount = nullptr);
    // Keeps the order of the bytes. Bytes that are no list, an item that is no ByteArray and a record that
    // does not fit all give false, no log line, and *usersToImport untouched: a damaged import must not look
    // like a smaller one.
    static bool fromByteArray(const QByteArray &bytes, QList<UserToImport> *usersToImport);

    bool operator==(const UserToImport &other) const = default;

private:
    bool m_isNull = true;
    QString m_userName;
    QString m_password;
    UserStatus m_status = UserStatus::Active;
    bool m_isAdmin = false;
    UserProperties m_properties;
    QList<qint64> m_roomIds;
    QList<qint64> m_moderatedRoomIds;
};

} // namespace client_server_protocol

// An import's records as a ByteArray item of their list form; bytes that do not fit fail the read.
template <>
struct ItemCodec<QList<client_server_protocol::UserToImport>>
    : SerializedItemCodec<QList<client_server_protocol::UserToImport>, client_server_protocol::UserToImport>
{
};
