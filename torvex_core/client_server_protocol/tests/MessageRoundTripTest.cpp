/*
 * Sends sample messages through bytes, plain and compressed, and through clone, and expects an
 * equal message of the same class. SetUp makes a fresh message from the sample for each test; the
 * bodies read or copy it and hand the result to expectReadBack or expectSameMessage. A last test
 * ties the samples to the registry in both directions, so a newly registered class without a
 * sample fails.
 */
#include "core/MessageClassRegistry.h"
#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include "MessageSamples.h"
#include "RowName.h"

#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace client_server_protocol;

namespace {

QByteArray argsBytes(const NetworkMessage &message)
{
    return message.toArgs().toByteArray();
}

// The compressed form built by hand, so that every class is read compressed whatever its payload length.
QByteArray compressedForm(const NetworkMessage &message)
{
    // The header takes four bytes: the compression mark, then at offset 2 the real type, each a
    // little-endian qint16.
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint16>(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark, bytes.data());
    qToLittleEndian<qint16>(message.type().value(), bytes.data() + 2);
    // Only the items are compressed, not the header. Level -1 is zlib's default, and qCompress
    // puts the uncompressed length in front of its data.
    return bytes + qCompress(argsBytes(message), -1);
}

class MessageRoundTripTest : public testing::TestWithParam<MessageSample>
{
protected:
    // A fatal failure here keeps googletest from running the test body, so the bodies can use
    // m_message without a null check.
    void SetUp() override
    {
        m_message.reset(GetParam().make());
        ASSERT_NE(m_message, nullptr);
        ASSERT_FALSE(m_message->isNull()) << "a sample must be a valid message";
    }

    // Messages are compared by type, item bytes and text. typeid on references gives the dynamic
    // class, which an equal type() alone would not prove.
    void expectSameMessage(const NetworkMessage *copy) const
    {
        ASSERT_NE(copy, nullptr);
        const NetworkMessage &copied = *copy, &original = *m_message;
        EXPECT_TRUE(typeid(copied) == typeid(original));
        EXPECT_EQ(copy->type(), m_message->type());
        EXPECT_EQ(argsBytes(*copy), argsBytes(*m_message));
        EXPECT_EQ(copy->toString(), m_message->toString());
    }

    // The bytes read back as the same message, or, for a class that the server writes but never reads (one
    // without fromArgs), are refused.
    void expectReadBack(const NetworkMessage *read) const
    {
        const MessageClass *messageClass = MessageClassRegistry::protocol().find(m_message->type());
        ASSERT_NE(messageClass, nullptr);
        if (messageClass->read)
            expectSameMessage(read);
        else
            EXPECT_EQ(read, nullptr);
    }

    std::unique_ptr<NetworkMessage> m_message;
};

TEST_P(MessageRoundTripTest, PlainBytesReadBackAsTheSameMessage)
{
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(m_message->toByteArray(false)));
    expectReadBack(read.get());
}

TEST_P(MessageRoundTripTest, CompressedBytesReadBackAsTheSameMessage)
{
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(compressedForm(*m_message)));
    expectReadBack(read.get());
    // The form built by hand is always compressed; this one is what the message itself writes when
    // asked to compress.
    const std::unique_ptr<NetworkMessage> written(NetworkMessage::createFromByteArray(m_message->toByteArray(true)));
    expectReadBack(written.get());
}

TEST_P(MessageRoundTripTest, CloneKeepsClassAndBytes)
{
    const std::unique_ptr<NetworkMessage> copy(m_message->clone());
    expectSameMessage(copy.get());
}

INSTANTIATE_TEST_SUITE_P(Samples, MessageRoundTripTest, testing::ValuesIn(MessageSamples::all()),
    rowName<MessageSample>);

TEST(MessageSamplesTest, EveryRegisteredClassHasASample)
{
    QSet<qint16> sampledTypes;
    for (const MessageSample &sample : MessageSamples::all()) {
        const std::unique_ptr<NetworkMessage> message(sample.make());
        sampledTypes.insert(message->type().value());
        const MessageClass *messageClass = MessageClassRegistry::protocol().find(message->type());
        // Stops before classInfo is read through a null pointer.
        ASSERT_NE(messageClass, nullptr) << sample.name << " has no registered class";
        const NetworkMessage &sent = *message;
        EXPECT_TRUE(*messageClass->classInfo == typeid(sent)) << sample.name;
    }
    // The loop above checks samples against classes, this one classes against samples. Several
    // samples of one type count once in the set.
    for (const MessageClass &messageClass : MessageClassRegistry::protocol().classes())
        EXPECT_TRUE(sampledTypes.contains(messageClass.type.value())) << messageClass.type.name().toStdString();
}

} // namespace
