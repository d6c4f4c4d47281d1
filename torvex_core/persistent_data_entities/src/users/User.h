#pragma once

#include "enums/UserStatus.h"
#include "users/UserProperties.h"

#include <QString>
#include <QtGlobal>

// One account of the messenger. The password hash it keeps is a PasswordVerifier text (salted Argon2id over
// the password digest), never the digest itself, and it is never printed.
class User
{
public:
    User() = default;
    User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status, bool isAdmin,
         const UserProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    // The password digest: lowercase hexadecimal SHA-1 of the password's UTF-8 bytes, without salt. What
    // clients may send in place of the password; store PasswordVerifier::fromDigest of it, never itself.
    static QString calcPasswordHash(const QString &password);

    // Whether the candidate is the user's password or its digest (PasswordVerifier::check).
    bool checkPassword(const QString &candidate) const;

    // The trimmed nickname, else the trimmed "first last", else the user name unchanged.
    QString displayName() const;

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }
    const QString &passwordHash() const { return m_passwordHash; }
    UserStatus status() const { return m_status; }
    bool isAdmin() const { return m_isAdmin; }
    const UserProperties &properties() const { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    QString toString() const;

    bool operator==(const User &other) const = default;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    QString m_userName;
    QString m_passwordHash;
    UserStatus m_status = UserStatus::Active;
    bool m_isAdmin = false;
    UserProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};
