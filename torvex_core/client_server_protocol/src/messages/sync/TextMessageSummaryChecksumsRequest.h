#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the summary checksum of each of the requester's rooms' text messages, computed with the given page size.
// The page size is read only from a list of exactly two items; any other list gives 10.
class TextMessageSummaryChecksumsRequest final
    : public FieldsRequest<TextMessageSummaryChecksumsRequest, NetworkMessageType::TextMessageSummaryChecksumsRequest,
                           qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_textMessagesPerPage"},
                                        .printsMembersWhenNull = true,
                                        .lastFieldOnlyAsLastItem = true,
                                        .lastFieldDefault = 10};

    qint32 textMessagesPerPage() const { return field<0>(); }
};

} // namespace client_server_protocol
