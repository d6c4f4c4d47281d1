/*
 * Describes an event with a single 64-bit id, which the base class holds at position 0.
 */
#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// A text message was deleted.
class TextMessageDeletedEvent final
    : public FieldsEvent<TextMessageDeletedEvent, NetworkMessageType::TextMessageDeletedEvent, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    // The size 1 matches the single value type and its label.
    static constexpr FieldsForm<1> form{.labels = {"m_textMessageId"}};

    qint64 textMessageId() const { return field<0>(); }
};

} // namespace client_server_protocol
