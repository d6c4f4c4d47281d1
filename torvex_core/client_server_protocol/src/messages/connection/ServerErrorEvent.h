#pragma once

#include "core/NetworkMessage.h"

#include <QString>

namespace client_server_protocol {

// Explains to the client why the server refused one of its messages.
class ServerErrorEvent final : public NetworkMessage
{
public:
    ServerErrorEvent();
    explicit ServerErrorEvent(const QString &explanation);

    static ServerErrorEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &explanation() const { return m_explanation; }

private:
    QString m_explanation;
};

} // namespace client_server_protocol
