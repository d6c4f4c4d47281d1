#pragma once

#include "core/FieldsRequest.h"
#include "messages/options/PushNotificationTarget.h"

namespace client_server_protocol {

// Asks for a test push notification to the sender's sessions (target 0) or to every user's (any other value).
class TestPushNotificationRequest final
    : public FieldsRequest<TestPushNotificationRequest, NetworkMessageType::TestPushNotificationRequest,
                           PushNotificationTarget>
{
public:
    using enum PushNotificationTarget::Value;
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"target"},
                                        .printsMembersWhenNull = true,
                                        .nullFlagLabel = "isNull",
                                        .requestIdLabel = "requestId"};

    // Kept as it comes, also outside the two named values.
    qint32 target() const { return field<0>().toInt(); }
};

} // namespace client_server_protocol
