#pragma once

#include "core/Request.h"
#include "values/UserSessionSettings.h"

namespace client_server_protocol {

// Sets the session's echo settings for voice, screen sharing and video.
// Hand-written: the settings are decoded before the head is checked, so their log line comes first.
class SetUserSessionSettingsRequest final : public Request
{
public:
    SetUserSessionSettingsRequest();
    SetUserSessionSettingsRequest(qint32 requestId, const UserSessionSettings &userSessionSettings);

    static SetUserSessionSettingsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSessionSettings &userSessionSettings() const { return m_userSessionSettings; }

private:
    UserSessionSettings m_userSessionSettings;
};

} // namespace client_server_protocol
