#pragma once

#include "messages/listings/IdToLastModifiedResponse.h"

namespace client_server_protocol {

// The last-modified times of one room's text messages within the requested id range.
class TextMessageIdToLastModifiedResponse final
    : public IdToLastModifiedResponse<TextMessageIdToLastModifiedResponse,
                                      NetworkMessageType::TextMessageIdToLastModifiedResponse>
{
public:
    using IdToLastModifiedResponse::IdToLastModifiedResponse;

    static constexpr const char *rangeLabel = "m_requestedTextMessageIdRange.toString()";
    static constexpr const char *mapLabel = "m_textMessageIdToLastModifiedMap.toString()";

    const EntityIdRange &requestedTextMessageIdRange() const { return requestedIdRange(); }
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap() const { return idToLastModifiedMap(); }
};

} // namespace client_server_protocol
