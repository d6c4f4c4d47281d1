#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for a test push notification to the sender's sessions (target 0) or to every user's (any other value).
// Hand-written: its text names the target and labels its head without the member prefix.
class TestPushNotificationRequest final : public Request
{
public:
    enum Target : qint32 {
        SenderOnly = 0,
        AllUsers = 1,
    };

    TestPushNotificationRequest();
    // The target is kept as it comes, also outside the two named values.
    TestPushNotificationRequest(qint32 requestId, qint32 target);

    static TestPushNotificationRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 target() const { return m_target; }

private:
    qint32 m_target = SenderOnly;
};

} // namespace client_server_protocol
