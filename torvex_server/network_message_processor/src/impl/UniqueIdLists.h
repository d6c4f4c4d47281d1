#pragma once

#include "core/NetworkMessage.h"

#include <QString>

#include <memory>

namespace network_message_processor_impl {

// A client's message with every id list it holds taken once per id: a repeated id counts and goes on once, in
// the order first sent; a list of more distinct ids than MaxIds refuses the whole message before anything reads
// the engine. Types without id lists pass unchanged.
class UniqueIdLists
{
public:
    // The distinct ids one list may hold; past it the message is refused, and nothing of it is handled.
    static constexpr qsizetype MaxIds = 10000;

    // The message must outlive the object, which may hand it on.
    explicit UniqueIdLists(const client_server_protocol::NetworkMessage &networkMessage);

    bool isRefused() const { return !m_refusal.isEmpty(); }
    // Names the message type, the number of ids sent and the bound; empty when the message passes.
    const QString &refusal() const { return m_refusal; }
    // The message to go on with: the one given when no list repeats an id, else its copy without the repeats.
    const client_server_protocol::NetworkMessage &message() const { return m_copy ? *m_copy : m_message; }

private:
    const client_server_protocol::NetworkMessage &m_message;
    std::unique_ptr<client_server_protocol::NetworkMessage> m_copy;
    QString m_refusal;
};

} // namespace network_message_processor_impl
