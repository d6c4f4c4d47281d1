#pragma once

#include "core/MessageFieldItem.h"
#include "prime/HostPort.h"
#include "serialization/ArgList.h"
#include "serialization/ItemCodec.h"

#include <QString>

#include <utility>

// A host and port as a message field of two items, the host (String) then the port (UInt16); the address keeps
// what arrived, valid or not.
template <>
struct ItemCodec<HostPort>
{
    static constexpr qint64 itemCount = 2;

    // A pair left out of the list reads as the address of no name: a blank host and port 0, not null.
    static HostPort leftOutValue() { return HostPort(QString(), 0); }

    static void add(ArgList &args, const HostPort &hostPort)
    {
        ItemCodec<QString>::add(args, hostPort.host());
        ItemCodec<quint16>::add(args, hostPort.port());
    }
    static bool get(const ArgList &args, qint64 firstIndex, HostPort *out)
    {
        QString host;
        quint16 port = 0;
        if (!ItemCodec<QString>::get(args, firstIndex, &host) || !ItemCodec<quint16>::get(args, firstIndex + 1, &port))
            return false;
        *out = HostPort(host, port);
        return true;
    }
    // The item of the pair that does not read, after the first, and the type the reader names for it.
    static std::pair<qint64, const char *> failedItem(const ArgList &args, qint64 firstIndex)
    {
        using client_server_protocol::MessageFieldItem;
        QString host;
        if (ItemCodec<QString>::get(args, firstIndex, &host))
            return {1, MessageFieldItem::readerTypeName<quint16>()};
        return {0, MessageFieldItem::readerTypeName<QString>()};
    }
};
