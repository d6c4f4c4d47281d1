#pragma once

#include "core/MessageClass.h"
#include "core/Response.h"

#include <QList>

#include <concepts>
#include <type_traits>
#include <vector>

namespace client_server_protocol {

// The message classes of the protocol, found by type number: the reader, clone and Response::create reach
// every class through it, so they grow with the classes and the tests walk whatever is registered.
//
// How a family of message classes joins:
//  1. Each class has the shape every message has: a default constructor giving the null message of its type,
//     a copy constructor, and (when peers send it) a static `T fromArgs(const ArgList &)`. A response that
//     Response::create may make also has a constructor `(qint32 requestId, const ResponseError &error)`.
//  2. The family has one class with a static `registerInto(MessageClassRegistry &registry)` that adds each of
//     its classes with one line, `registry.add<LogoutRequest>();` (see ConnectionMessageFamily). The type, the
//     reader, the copy and the error constructor are all taken from the class.
//  3. ProtocolMessageFamilies::registerAll calls the family's registerInto (one line per family).
//  4. The family's tests add sample messages of every class to MessageSamples (tests/MessageSamples.h), which
//     the shared round-trip and clone tests walk; a registered class without a sample fails those tests.
class MessageClassRegistry
{
public:
    // Every class of the protocol, built once on first use and never changed afterwards.
    static const MessageClassRegistry &protocol();

    template<class T>
    void add();

    // The class registered for the type, or null; one array access.
    const MessageClass *find(NetworkMessageType type) const
    {
        const auto index = size_t(quint16(type.value()));
        if (index >= m_classByValue.size() || !m_classByValue[index].copy)
            return nullptr;
        return &m_classByValue[index];
    }

    // The registered classes in the order of their type numbers.
    QList<MessageClass> classes() const;

private:
    void add(const MessageClass &messageClass);

    std::vector<MessageClass> m_classByValue;
};

template<class T>
void MessageClassRegistry::add()
{
    static_assert(std::is_base_of_v<NetworkMessage, T>, "a message class derives from NetworkMessage");
    MessageClass messageClass;
    messageClass.type = T().type();
    messageClass.classInfo = &typeid(T);
    messageClass.copy = [](const NetworkMessage &message) -> NetworkMessage * {
        return new T(static_cast<const T &>(message));
    };
    if constexpr (requires(const ArgList &args) { { T::fromArgs(args) } -> std::same_as<T>; }) {
        messageClass.read = [](const ArgList &args) -> NetworkMessage * {
            T message = T::fromArgs(args);
            return message.isNull() ? nullptr : new T(std::move(message));
        };
    }
    if constexpr (std::is_base_of_v<Response, T> && std::is_constructible_v<T, qint32, const ResponseError &>) {
        messageClass.createWithError = [](qint32 requestId, const ResponseError &error) -> Response * {
            return new T(requestId, error);
        };
    }
    add(messageClass);
}

} // namespace client_server_protocol
