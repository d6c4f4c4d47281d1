#pragma once

// Registers the message types that cross threads in queued calls: the plain pointer, whose ownership moves
// with it, and the shared pointer, also under the name "QSharedPointer<NetworkMessage>". Any thread may call
// it, any number of times; the first call registers.
class NetworkMessageMetaTypes
{
public:
    NetworkMessageMetaTypes() = delete;

    static void registerAll();
};
