/*
 * Carries the two self-registration switches and converts them to bytes and back. The bytes hold
 * just the two flags, enabled first and verification second; the null flag exists only in memory
 * and separates a failed read from a record whose switches are both off.
 */
#include "UserSelfRegistrationOptions.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

UserSelfRegistrationOptions::UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled,
                                                         bool isEmailVerificationRequired)
    : m_isNull(false)
    , m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled)
    , m_isEmailVerificationRequired(isEmailVerificationRequired)
{
}

const UserSelfRegistrationOptions &UserSelfRegistrationOptions::defaults()
{
    // Both switches are off, as in the null record, but isNull() is false here.
    static const UserSelfRegistrationOptions options(false, false);
    return options;
}

UserSelfRegistrationOptions UserSelfRegistrationOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    // Both values are booleans, so swapping these two reads would raise no error and would
    // silently exchange the switches.
    const bool isEnabled = reader.readBool();
    const bool isVerificationRequired = reader.readBool();
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return UserSelfRegistrationOptions();
    }
    return UserSelfRegistrationOptions(isEnabled, isVerificationRequired);
}

QByteArray UserSelfRegistrationOptions::toByteArray() const
{
    ArgList args;
    // A null record writes the same two false values as defaults() and therefore reads back as
    // non-null.
    args.addBool(m_isUserSelfRegistrationEnabled);
    args.addBool(m_isEmailVerificationRequired);
    return args.toByteArray();
}

QString UserSelfRegistrationOptions::toString() const
{
    DebugStringBuilder builder(QStringLiteral("UserSelfRegistrationOptions"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addBool(QStringLiteral("m_isUserSelfRegistrationEnabled"), m_isUserSelfRegistrationEnabled);
    builder.addBool(QStringLiteral("m_isEmailVerificationRequired"), m_isEmailVerificationRequired);
    return builder.toString();
}
