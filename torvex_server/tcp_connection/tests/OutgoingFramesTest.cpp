/*
 * Checks that one message yields two framed forms, a plain one and one that may be compressed.
 * Each row supplies a message and what to expect of its type and size. The test unpacks the frames
 * again and compares the content with the original bytes.
 */
#include "impl/OutgoingFrames.h"

#include "TransportTestMessages.h"
#include "core/NetworkMessage.h"
#include "messages/entity_events/UserPictureChangedEvent.h"
#include "serialization/DataFrame.h"
#include "users/UserPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace msg = transport_test_messages;
using client_server_protocol::NetworkMessage;
using tcp_connection_impl::OutgoingFrames;

namespace {

struct FramesCase
{
    const char *name;
    // A function, so the message is built when the test runs and not during static initialization.
    QByteArray (*messageBytes)();
    bool typeIsCompressible;
    // False demands that the second form is at least as long as the message.
    bool compressionAllowedFrameIsSmaller;
};

const FramesCase kFramesCases[] = {
    // Pictures are compressed already.
    {"TypeThatIsNeverCompressed",
     [] {
         return client_server_protocol::UserPictureChangedEvent(
                    UserPicture(1, QByteArray(4096, 'p'), UserPictureProperties(), 1, 1))
             .toByteArray(false);
     },
     false, false},
    {"SmallCompressibleMessageStaysPlain", [] { return msg::compressibleEvent(100); }, true, false},
    {"LargeCompressibleMessageShrinks", [] { return msg::compressibleEvent(4096); }, true, true},
};

class OutgoingFramesTest : public testing::TestWithParam<FramesCase>
{
};

// Reading takes the frame off the buffer, hence the copy. An empty rest shows that the bytes held
// exactly one frame.
QByteArray messageOfFrame(const QByteArray &frameBytes)
{
    QByteArray buffer = frameBytes;
    const DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::MaxDataLength);
    EXPECT_TRUE(buffer.isEmpty());
    return frame.data();
}

} // namespace

TEST_P(OutgoingFramesTest, FramesThePlainFormAtOnceAndTheCompressedOneOnDemand)
{
    const FramesCase &row = GetParam();
    const QByteArray bytes = row.messageBytes();
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(bytes));
    ASSERT_TRUE(message);
    ASSERT_EQ(message->type().isCompressible(), row.typeIsCompressible);
    const OutgoingFrames frames(*message);

    EXPECT_EQ(messageOfFrame(frames.plainFrame()), bytes);
    // Workers on several threads ask at once; all get the same bytes.
    std::vector<QByteArray> seen(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the vector has its full size beforehand, so the
    // references stay valid and no lock is needed for the results.
    for (QByteArray &frame : seen)
        threads.emplace_back([&frames, &frame] { frame = frames.compressionAllowedFrame(); });
    // The results may be read only after every thread has been joined.
    for (std::thread &thread : threads)
        thread.join();
    for (const QByteArray &frame : seen)
        EXPECT_EQ(frame, seen.front());
    const QByteArray compressed = messageOfFrame(frames.compressionAllowedFrame());
    EXPECT_EQ(compressed.size() < bytes.size(), row.compressionAllowedFrameIsSmaller);
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(compressed));
    ASSERT_TRUE(read);
    // Holds for all rows: whether or not the form was compressed, reading it and serializing it
    // plainly must give back the original bytes.
    EXPECT_EQ(read->toByteArray(false), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutgoingFramesTest, testing::ValuesIn(kFramesCases),
                         [](const testing::TestParamInfo<FramesCase> &info) { return std::string(info.param.name); });
