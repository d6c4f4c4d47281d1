#pragma once

#include "core/FieldsRequest.h"
#include "values/UserSessionSettings.h"

namespace client_server_protocol {

// Sets the session's echo settings for voice, screen sharing and video. Missing settings still decode (from
// empty bytes), so that their own log line comes before the refusal.
class SetUserSessionSettingsRequest final
    : public FieldsRequest<SetUserSessionSettingsRequest, NetworkMessageType::SetUserSessionSettingsRequest,
                           UserSessionSettings>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{
        .labels = {"m_userSessionSettings"}, .printsRequestId = true, .decodedWhenMissing = {0}};

    const UserSessionSettings &userSessionSettings() const { return field<0>(); }
};

} // namespace client_server_protocol
