#include "impl/LDAPMessage.h"
#include "impl/LDAPReceiveBuffer.h"

// The first octet chooses how the rest is cut into segments, as they would arrive from the socket.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype segmentSize = 1 + data[0];
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ldap_impl::LDAPReceiveBuffer buffer;
    ldap_impl::LDAPMessageEnvelope envelope;
    for (qsizetype offset = 0; offset < stream.size(); offset += segmentSize) {
        buffer.append(stream.mid(offset, segmentSize));
        ldap_impl::LDAPReceiveBuffer::Status status;
        while ((status = buffer.take(&envelope)) == ldap_impl::LDAPReceiveBuffer::Status::Message)
            ldap_impl::LDAPMessage::createFromByteArray(envelope.content());
        if (status == ldap_impl::LDAPReceiveBuffer::Status::Malformed)
            return 0;
    }
    return 0;
}
