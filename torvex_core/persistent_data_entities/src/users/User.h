#pragma once

#include "enums/UserStatus.h"
#include "users/UserProperties.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// One account of the messenger. The password hash it keeps is a PasswordVerifier text (salted Argon2id over
// the password digest), never the digest itself, and it is never printed.
class User
{
public:
    User();
    User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status, bool isAdmin,
         const UserProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);
    // Copies share the fields; a moved-from user stays a copy, never an empty shell.
    User(const User &other) = default;
    User &operator=(const User &other) = default;

    // The password digest: lowercase hexadecimal SHA-1 of the password's UTF-8 bytes, without salt. What
    // clients may send in place of the password; store PasswordVerifier::fromDigest of it, never itself.
    static QString calcPasswordHash(const QString &password);

    // Whether the candidate is the user's password or its digest (PasswordVerifier::check).
    bool checkPassword(const QString &candidate) const;

    // The trimmed nickname, else the trimmed "first last", else the user name unchanged.
    QString displayName() const;

    bool isNull() const { return m_data->m_isNull; }
    qint64 userId() const { return m_data->m_userId; }
    const QString &userName() const { return m_data->m_userName; }
    const QString &passwordHash() const { return m_data->m_passwordHash; }
    UserStatus status() const { return m_data->m_status; }
    bool isAdmin() const { return m_data->m_isAdmin; }
    const UserProperties &properties() const { return m_data->m_properties; }
    qint64 createdUtcMillis() const { return m_data->m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_data->m_lastModifiedUtcMillis; }

    QString toString() const;

    bool operator==(const User &other) const;

private:
    struct Data
    {
        bool m_isNull = true;
        qint64 m_userId = 0;
        QString m_userName;
        QString m_passwordHash;
        UserStatus m_status = UserStatus::Active;
        bool m_isAdmin = false;
        UserProperties m_properties;
        qint64 m_createdUtcMillis = 0;
        qint64 m_lastModifiedUtcMillis = 0;

        bool operator==(const Data &other) const = default;
    };

    // Shared by the copies: the caches hand users out by value, and a copy is then one counter, not one per text.
    std::shared_ptr<const Data> m_data;
};
