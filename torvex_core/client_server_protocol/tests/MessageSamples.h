#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string>

// Sample messages of the registered classes, walked by the shared round-trip and clone tests. Each family adds
// its samples in its own test file with one object at namespace scope:
//
//     const MessageSamples::Family connectionSamples({
//         {"LogoutRequest", [] { return new LogoutRequest(5); }},
//         ...
//     });
//
// A sample must read back exactly as written (pick field values that the class keeps as they are). Every
// registered class needs at least one sample; give a class several when its byte form has variants.
struct MessageSample
{
    std::string name;
    std::function<client_server_protocol::NetworkMessage *()> make;
};

class MessageSamples
{
public:
    class Family
    {
    public:
        explicit Family(QList<MessageSample> samples);
    };

    static QList<MessageSample> all();
};

// A sample of a class that only clients send, which has no value constructor: read from items.
template<class T>
client_server_protocol::NetworkMessage *sampleFromItems(const ArgList &args)
{
    return new T(T::fromArgs(args));
}
