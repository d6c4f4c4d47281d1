#pragma once

#include "core/FieldsReply.h"
#include "impl/NetworkMessageUtil.h"
#include "sync/EntityPageList.h"

namespace client_server_protocol {

// The hashed pages of a room's text messages, by which a client finds the pages it must fetch again. No error
// item travels: the error is always NoError. Pages that do not decode make the response wrong.
class TextMessagePagesResponse final
    : public FieldsReply<TextMessagePagesResponse, NetworkMessageType::TextMessagePagesResponse, qint64, EntityPageList>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_textMessagePages.toString()"}, .printsError = true};

    qint64 roomId() const { return field<0>(); }
    const EntityPageList &textMessagePages() const { return field<1>(); }
};

} // namespace client_server_protocol
