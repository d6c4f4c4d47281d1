#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"

#include <QList>

class UserIntercomSummary;

namespace network_message_processor_impl {

// Stores on the sending session the part of its intercom rooms that its user may use.
class SetUserIntercomSummaryRequestHandler
    : public RequestHandlerOf<client_server_protocol::SetUserIntercomSummaryRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    // The requested rooms among those the sender is related to, each once, before any permission is decided.
    UserIntercomSummary relatedRoomsOfRequest() const;
};

} // namespace network_message_processor_impl
