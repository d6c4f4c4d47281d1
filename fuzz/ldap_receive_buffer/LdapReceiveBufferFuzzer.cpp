#include "FuzzInput.h"
#include "impl/LDAPMessage.h"
#include "impl/LDAPReceiveBuffer.h"

#include <cstdlib>

namespace {

using ldap_impl::LDAPReceiveBuffer;

// What the buffer cuts from a stream: the message contents in order, then how it stopped.
struct Cut
{
    QList<QByteArray> contents;
    LDAPReceiveBuffer::Status end = LDAPReceiveBuffer::Status::Incomplete;

    bool operator==(const Cut &other) const = default;
};

Cut cutSegments(const QList<QByteArray> &segments)
{
    LDAPReceiveBuffer buffer;
    Cut cut;
    for (const QByteArray &segment : segments) {
        buffer.append(segment);
        ldap_impl::LDAPMessageEnvelope envelope;
        while ((cut.end = buffer.take(&envelope)) == LDAPReceiveBuffer::Status::Message)
            cut.contents.append(envelope.content());
        if (cut.end == LDAPReceiveBuffer::Status::Malformed)
            break;
    }
    return cut;
}

} // namespace

// However the stream is cut into segments, the same messages come out of it and it ends the same way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz_support::SegmentedStream input = fuzz_support::segmentedStream(data, size, 64);
    const Cut cut = cutSegments(input.segments);
    if (cut != cutSegments({input.stream}))
        std::abort();
    for (const QByteArray &content : cut.contents)
        ldap_impl::LDAPMessage::createFromByteArray(content);
    return 0;
}
