/*
 * Converts the echo flags of a session to and from an ArgList in byte form. Writing puts out three
 * flags, while reading also accepts two, and the position of a flag in the list is its only
 * identification.
 */
#include "values/UserSessionSettings.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>
#include <QMessageLogger>

UserSessionSettings::UserSessionSettings(bool isVoiceEchoEnabled, bool isScreenSharingEchoEnabled,
                                         bool isVideoEchoEnabled)
    : m_isNull(false)
    , m_isVoiceEchoEnabled(isVoiceEchoEnabled)
    , m_isScreenSharingEchoEnabled(isScreenSharingEchoEnabled)
    , m_isVideoEchoEnabled(isVideoEchoEnabled)
{
}

UserSessionSettings UserSessionSettings::fromByteArray(const QByteArray &bytes)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        QMessageLogger().critical() << "Cannot create ArgList from QByteArray";
        return UserSessionSettings();
    }
    bool isVoiceEchoEnabled = false;
    bool isScreenSharingEchoEnabled = false;
    // Stays false for a list of two, because the check below then skips index 2. Once a third item
    // exists it must be readable as a bool, or the whole read fails.
    bool isVideoEchoEnabled = false;
    // Older clients send only the first two flags.
    const bool ok = args.getBool(0, &isVoiceEchoEnabled) && args.getBool(1, &isScreenSharingEchoEnabled)
        && (args.count() <= 2 || args.getBool(2, &isVideoEchoEnabled));
    if (!ok) {
        QMessageLogger().critical() << "Wrong args:" << args.toString();
        // Flags read before the failure are dropped, so the caller never gets half-read settings.
        return UserSessionSettings();
    }
    return UserSessionSettings(isVoiceEchoEnabled, isScreenSharingEchoEnabled, isVideoEchoEnabled);
}

QByteArray UserSessionSettings::toByteArray() const
{
    ArgList args;
    // The order must match the indexes 0, 1 and 2 in fromByteArray().
    args.addBool(m_isVoiceEchoEnabled);
    args.addBool(m_isScreenSharingEchoEnabled);
    args.addBool(m_isVideoEchoEnabled);
    return args.toByteArray();
}

QString UserSessionSettings::toString() const
{
    DebugStringBuilder builder(QStringLiteral("UserSessionSettings"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addBool(QStringLiteral("m_isVoiceEchoEnabled"), m_isVoiceEchoEnabled);
    builder.addBool(QStringLiteral("m_isScreenSharingEchoEnabled"), m_isScreenSharingEchoEnabled);
    builder.addBool(QStringLiteral("m_isVideoEchoEnabled"), m_isVideoEchoEnabled);
    return builder.toString();
}
