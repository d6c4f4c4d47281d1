#pragma once

#include "core/FieldsRequest.h"
#include "messages/sync/EntityIdRangeItems.h"

namespace client_server_protocol {

// Asks for the last-modified times of one room's text messages within an id range.
class TextMessageIdToLastModifiedRequest final
    : public FieldsRequest<TextMessageIdToLastModifiedRequest,
                           NetworkMessageType::TextMessageIdToLastModifiedRequest, qint64, EntityIdRange>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_textMessageIdRange.toString()"},
                                        .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    const EntityIdRange &textMessageIdRange() const { return field<1>(); }
};

} // namespace client_server_protocol
