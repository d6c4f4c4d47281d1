#pragma once

#include <QByteArray>
#include <QString>

// The echo flags of one user session: whether the session also receives its own voice, screen sharing and
// video back from the server.
class UserSessionSettings
{
public:
    UserSessionSettings() = default;
    UserSessionSettings(bool isVoiceEchoEnabled, bool isScreenSharingEchoEnabled, bool isVideoEchoEnabled);

    // The null settings, after a Critical log line, for bytes that are no list of two or three Bools.
    static UserSessionSettings fromByteArray(const QByteArray &bytes);
    // The null flag does not travel: null settings are written as three false flags.
    QByteArray toByteArray() const;

    bool isNull() const { return m_isNull; }
    bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
    bool isScreenSharingEchoEnabled() const { return m_isScreenSharingEchoEnabled; }
    bool isVideoEchoEnabled() const { return m_isVideoEchoEnabled; }

    bool operator==(const UserSessionSettings &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isVoiceEchoEnabled = false;
    bool m_isScreenSharingEchoEnabled = false;
    bool m_isVideoEchoEnabled = false;
};
