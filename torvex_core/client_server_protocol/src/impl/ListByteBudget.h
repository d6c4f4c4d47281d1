#pragma once

namespace client_server_protocol {

// How many bytes the list form of one list of entities may take inside a message. Clients choose how many
// entities they ask for, so every list writer stops at a budget: a frame above the largest one (8388608 bytes)
// would be refused by the peer and break its stream. The default leaves a tenth of a frame for the rest of the
// message.
struct ListByteBudget
{
    static constexpr int Default = 7549747;
};

} // namespace client_server_protocol
