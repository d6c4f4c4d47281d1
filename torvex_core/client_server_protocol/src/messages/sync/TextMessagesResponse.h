#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// The text messages asked for by id, in ascending id order, as many as fit the list budget; the client asks
// again for what is missing.
class TextMessagesResponse final
    : public EntityListReply<TextMessagesResponse, NetworkMessageType::TextMessagesResponse, TextMessageSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<1> form{.labels = {"m_textMessages.size()"}, .spareItemBefore = 1};
    const TextMessageSet &textMessages() const { return field<0>(); }

    // Hand-written: the warning for the messages left out names this writer, since the client asks it again for
    // them.
    ArgList toArgs() const override;
};

} // namespace client_server_protocol
