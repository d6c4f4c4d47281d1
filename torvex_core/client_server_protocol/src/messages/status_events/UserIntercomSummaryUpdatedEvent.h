#pragma once

#include "core/FieldsEvent.h"
#include "messages/presence/IntercomSummaryItems.h"
#include "values/UserIntercomSummary.h"

namespace client_server_protocol {

// A user's intercom summary changed; sent to the users it concerns. The summary spreads over five items of its
// own, and its null flag does not travel: every summary read is not null.
class UserIntercomSummaryUpdatedEvent final
    : public FieldsEvent<UserIntercomSummaryUpdatedEvent, NetworkMessageType::UserIntercomSummaryUpdatedEvent,
                         UserIntercomSummary>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_userIntercomSummary.toString()"}};

    const UserIntercomSummary &userIntercomSummary() const { return field<0>(); }
};

} // namespace client_server_protocol
