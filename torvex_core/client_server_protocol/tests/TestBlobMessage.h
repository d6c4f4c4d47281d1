#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

// A stand-in message of any type with one optional ByteArray item, for reading with a registry of the test's
// own making: an empty list reads as an empty blob, a first item of another type as the null message.
template<client_server_protocol::NetworkMessageType::Value TypeValue>
class TestBlobMessage final : public client_server_protocol::NetworkMessage
{
public:
    TestBlobMessage() : NetworkMessage(TypeValue, true) {}
    explicit TestBlobMessage(const QByteArray &blob) : NetworkMessage(TypeValue, false), m_blob(blob) {}

    static TestBlobMessage fromArgs(const ArgList &args)
    {
        QByteArray blob;
        if (args.count() > 0 && !args.getByteArray(0, &blob))
            return TestBlobMessage();
        return TestBlobMessage(blob);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addByteArray(m_blob);
        return args;
    }

    QString toString() const override { return QStringLiteral("TestBlobMessage[%1]").arg(m_blob.size()); }

    const QByteArray &blob() const { return m_blob; }

private:
    QByteArray m_blob;
};
