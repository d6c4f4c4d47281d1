#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Asks the publisher's connections for a key frame of the screen shared in a room. Prints the null flag as a pair of
// its own, also for the null event.
class KeyFrameForScreenSharingRequiredEvent final
    : public FieldsEvent<KeyFrameForScreenSharingRequiredEvent,
                         NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_roomId"}, .printsMembersWhenNull = true, .nullInteger = -1};

    qint64 roomId() const { return field<0>(); }
};

} // namespace client_server_protocol
