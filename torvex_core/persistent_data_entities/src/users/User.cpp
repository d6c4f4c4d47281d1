/*
 * Builds user values whose copies share one constant block of fields, and derives texts from that
 * block. No method changes a block after its construction, so copies can share it without a lock
 * or a copy on write. Password questions are handed on to PasswordVerifier, together with the
 * stored hash where one is needed.
 */
#include "users/User.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "users/PasswordVerifier.h"

// Default-constructed users share a single static block. m_data therefore points to something here
// too, which the accessors rely on when they dereference it unchecked.
User::User()
{
    static const std::shared_ptr<const Data> null = std::make_shared<const Data>();
    m_data = null;
}

// The braces fill Data in the order of its declaration, with the leading false for m_isNull. A new
// field in Data must be added at the same position here.
User::User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status, bool isAdmin,
           const UserProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_data(std::make_shared<const Data>(Data{false, userId, userName, passwordHash, status, isAdmin, properties,
                                               createdUtcMillis, lastModifiedUtcMillis}))
{
}

bool User::operator==(const User &other) const
{
    // Copies of one user are equal by pointer; only separately built users are compared field by
    // field.
    return m_data == other.m_data || *m_data == *other.m_data;
}

QString User::calcPasswordHash(const QString &password)
{
    return PasswordVerifier::digestOf(password);
}

bool User::checkPassword(const QString &candidate) const
{
    return PasswordVerifier::check(candidate, m_data->m_passwordHash);
}

QString User::displayName() const
{
    // QString::trimmed drops exactly the white space wanted here: 9 to 13, blank, U+0085, U+00A0 and the
    // Unicode separator categories.
    const UserProperties &properties = m_data->m_properties;
    const QString nickname = properties.m_nickname.trimmed();
    if (!nickname.isEmpty())
        return nickname;
    // The outer trim removes the joining blank when a name is missing: "" and "Smith" give
    // "Smith", and two empty names give an empty text that falls through to the user name.
    const QString fullName = (properties.m_firstName + QLatin1Char(' ') + properties.m_lastName).trimmed();
    if (!fullName.isEmpty())
        return fullName;
    return m_data->m_userName;
}

QString User::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("User::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_data->m_isNull);
    builder.addInt64(QStringLiteral("m_userId"), m_data->m_userId);
    builder.add(QStringLiteral("m_userName"), m_data->m_userName);
    builder.add(QStringLiteral("m_status.name()"), m_data->m_status.name());
    builder.addBool(QStringLiteral("m_isAdmin"), m_data->m_isAdmin);
    builder.add(QStringLiteral("m_properties.toString()"), m_data->m_properties.toString());
    builder.addInt64(QStringLiteral("m_createdUtcMillis"), m_data->m_createdUtcMillis);
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_data->m_lastModifiedUtcMillis);
    return builder.toString();
}
