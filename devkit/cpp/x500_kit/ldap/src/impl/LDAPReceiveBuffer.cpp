/*
 * Cuts whole messages out of a byte stream. Octets are appended as they arrive, and take reads the
 * header at m_position, waits until the content is complete, then copies it out and moves the
 * position on.
 */
#include "LDAPReceiveBuffer.h"

#include "Asn1Identifier.h"
#include "Asn1Length.h"

namespace ldap_impl {

void LDAPReceiveBuffer::append(const QByteArray &octets)
{
    m_data.append(octets);
}

void LDAPReceiveBuffer::clear()
{
    m_data.clear();
    m_position = 0;
}

LDAPReceiveBuffer::Status LDAPReceiveBuffer::take(LDAPMessageEnvelope *out)
{
    const QByteArrayView unread = QByteArrayView(m_data).sliced(m_position);
    if (unread.isEmpty())
        return Status::Incomplete;
    // Tested before the size, so a wrong first octet is reported without waiting for more.
    if (!unread.startsWith(Asn1Identifier::SequenceOctets))
        return Status::Malformed;
    if (unread.size() < 2)
        return Status::Incomplete;
    const quint8 firstLengthOctet = quint8(unread.at(1));
    // Long form: 82 01 00 announces 2 length octets holding 256, so the header takes 4 octets and
    // the message 260.
    const int lengthOctetsNumber = (firstLengthOctet & 0x80) ? firstLengthOctet & 0x7F : 0;
    const bool supportedLength = (firstLengthOctet & 0x80) == 0 || (lengthOctetsNumber >= 1 && lengthOctetsNumber <= 4);
    if (supportedLength && unread.size() < 2 + lengthOctetsNumber)
        return Status::Incomplete;
    // Also writes the Critical line for an unsupported form.
    const Asn1Length length = Asn1Length::fromByteArray(unread.sliced(1));
    if (length.isNull() || length.length() > MaxMessageSize)
        return Status::Malformed;
    const qint64 headerSize = 1 + length.encodedSize();
    if (unread.size() < headerSize + qint64(length.length()))
        return Status::Incomplete;

    *out = LDAPMessageEnvelope(unread.sliced(headerSize, length.length()).toByteArray());
    m_position += headerSize + length.length();
    if (m_position == m_data.size()) {
        clear();
    } else if (m_position > m_data.size() - m_position) {
        // With 100 octets buffered, 40 consumed ones stay, but 60 are removed, so fewer octets are
        // moved than dropped.
        m_data.remove(0, m_position);
        m_position = 0;
    }
    return Status::Message;
}

} // namespace ldap_impl
