#include "users/User.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "users/PasswordVerifier.h"

User::User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status, bool isAdmin,
           const UserProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_userId(userId)
    , m_userName(userName)
    , m_passwordHash(passwordHash)
    , m_status(status)
    , m_isAdmin(isAdmin)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString User::calcPasswordHash(const QString &password)
{
    return PasswordVerifier::digestOf(password);
}

bool User::checkPassword(const QString &candidate) const
{
    return PasswordVerifier::check(candidate, m_passwordHash);
}

QString User::displayName() const
{
    // QString::trimmed drops exactly the white space wanted here: 9 to 13, blank, U+0085, U+00A0 and the
    // Unicode separator categories.
    const QString nickname = m_properties.m_nickname.trimmed();
    if (!nickname.isEmpty())
        return nickname;
    const QString fullName = (m_properties.m_firstName + QLatin1Char(' ') + m_properties.m_lastName).trimmed();
    if (!fullName.isEmpty())
        return fullName;
    return m_userName;
}

QString User::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("User::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.add(QStringLiteral("m_status.name()"), m_status.name());
    builder.addBool(QStringLiteral("m_isAdmin"), m_isAdmin);
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.addInt64(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}
