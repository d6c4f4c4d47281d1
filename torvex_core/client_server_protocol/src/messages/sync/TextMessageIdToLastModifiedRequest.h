#pragma once

#include "messages/sync/IdToLastModifiedRequest.h"

namespace client_server_protocol {

// Asks for the last-modified times of one room's text messages within an id range.
class TextMessageIdToLastModifiedRequest final
    : public IdToLastModifiedRequest<TextMessageIdToLastModifiedRequest,
                                     NetworkMessageType::TextMessageIdToLastModifiedRequest>
{
public:
    using IdToLastModifiedRequest::IdToLastModifiedRequest;

    static constexpr const char *rangeLabel = "m_textMessageIdRange.toString()";

    const EntityIdRange &textMessageIdRange() const { return idRange(); }
};

} // namespace client_server_protocol
