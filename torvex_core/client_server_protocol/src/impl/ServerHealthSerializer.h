#pragma once

#include "serialization/ItemCodec.h"
#include "values/TorvexServerHealth.h"

#include <QByteArray>

namespace client_server_protocol {

// The byte form of the server's health figures inside messages: always all fifteen numbers, so a null record
// travels as zeros and reads back as a record that is not null.
class ServerHealthSerializer
{
public:
    static QByteArray toByteArray(const TorvexServerHealth &health);
    // False, after one critical log line, with *health untouched when the bytes are no list or lack a number.
    static bool fromByteArray(const QByteArray &bytes, TorvexServerHealth *health);
};

} // namespace client_server_protocol

template <>
struct ItemCodec<TorvexServerHealth>
    : SerializedItemCodec<TorvexServerHealth, client_server_protocol::ServerHealthSerializer>
{
};
