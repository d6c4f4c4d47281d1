#pragma once

namespace network_message_processor_impl {

// How a handler that changes one stored text message differs from the others.
struct TextMessageChangeForm
{
    // The not-found text of most ends with a full stop, as the engine's own; that of a few ends with the id.
    bool notFoundTextHasFullStop = true;
    // A change of content stamps the message as edited by the sender, so that it is unread for everyone else.
    bool marksEdited = true;
};

} // namespace network_message_processor_impl
