/*
 * Prints the names in full but the password only as a character count, so the result can go into a
 * log.
 */
#include "InitialTestUserSettings.h"

#include "prime/DebugStringBuilder.h"

QString InitialTestUserSettings::toString() const
{
    DebugStringBuilder builder(QStringLiteral("InitialTestUserSettings"));
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.addInt(QStringLiteral("m_password.length()"), int(m_password.length()));
    builder.add(QStringLiteral("m_displayName"), m_displayName);
    return builder.toString();
}
