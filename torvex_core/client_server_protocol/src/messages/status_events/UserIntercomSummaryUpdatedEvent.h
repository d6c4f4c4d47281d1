#pragma once

#include "core/NetworkMessage.h"
#include "values/UserIntercomSummary.h"

namespace client_server_protocol {

// A user's intercom summary changed; sent to the users it concerns. The summary's null flag does not travel:
// every summary read is not null.
// Hand-written: the summary spreads over five items of its own.
class UserIntercomSummaryUpdatedEvent final : public NetworkMessage
{
public:
    UserIntercomSummaryUpdatedEvent();
    explicit UserIntercomSummaryUpdatedEvent(const UserIntercomSummary &userIntercomSummary);

    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }

    static UserIntercomSummaryUpdatedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    UserIntercomSummary m_userIntercomSummary;
};

} // namespace client_server_protocol
