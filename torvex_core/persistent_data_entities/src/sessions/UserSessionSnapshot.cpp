/*
 * Builds the saved form of a session and prints it for debugging without giving away the session
 * id.
 */
#include "sessions/UserSessionSnapshot.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

// A snapshot built here is non-null even with an empty session id or a user id of 0; nothing is
// checked.
UserSessionSnapshot::UserSessionSnapshot(const QByteArray &userSessionId, qint64 userId,
                                         const UserSessionSnapshotProperties &properties,
                                         qint64 lastAccessedByClientUtcMillis)
    : m_isNull(false)
    , m_userSessionId(userSessionId)
    , m_userId(userId)
    , m_properties(properties)
    , m_lastAccessedByClientUtcMillis(lastAccessedByClientUtcMillis)
{
}

QString UserSessionSnapshot::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserSessionSnapshot::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    // Prints a 16-byte id as 16, which still tells an empty id from a filled one. Printing the
    // bytes would put the secret into the text.
    builder.addInt64(QStringLiteral("m_userSessionId.size()"), m_userSessionId.size());
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.addInt64(QStringLiteral("m_lastAccessedByClientUtcMillis"), m_lastAccessedByClientUtcMillis);
    return builder.toString();
}
