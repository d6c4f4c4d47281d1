#pragma once

#include "impl/handlers/PoolResponseTask.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "sync/EntityIdToLastModifiedMap.h"

namespace network_message_processor_impl {

// Cuts a copy of a room's id-to-last-modified map into the hashed pages of the request's page size and answers
// with them, on a pool thread.
class CreateTextMessagePagesResponseTask : public PoolResponseTask
{
public:
    CreateTextMessagePagesResponseTask(RequestHandler *handler,
                                       const client_server_protocol::TextMessagePagesRequest &request,
                                       const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap);

protected:
    client_server_protocol::Response *createResponse() override;

private:
    const client_server_protocol::TextMessagePagesRequest m_request;
    // Implicitly shared with the main thread's copy and read-only on both sides.
    const EntityIdToLastModifiedMap m_textMessageIdToLastModifiedMap;
};

} // namespace network_message_processor_impl
