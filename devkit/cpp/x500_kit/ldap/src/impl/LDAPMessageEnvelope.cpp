/*
 * Wraps a message's content in the outer SEQUENCE header to give the octets for the wire.
 */
#include "LDAPMessageEnvelope.h"

#include "Asn1Identifier.h"
#include "Asn1Length.h"
#include "LDAPMessage.h"

namespace ldap_impl {

LDAPMessageEnvelope::LDAPMessageEnvelope(const QByteArray &content) : m_isNull(false), m_content(content)
{
}

LDAPMessageEnvelope LDAPMessageEnvelope::fromMessage(const LDAPMessage &message)
{
    return LDAPMessageEnvelope(message.envelopeContent());
}

QByteArray LDAPMessageEnvelope::toByteArray() const
{
    // A non-null envelope with empty content does not stop here: it still gives a header, with
    // length zero.
    if (m_isNull)
        return QByteArray();
    char length[Asn1Length::MaxEncodedSize];
    const int lengthSize = Asn1Length::writeTo(quint32(m_content.size()), length);
    QByteArray octets;
    // Reserves the exact total, so the three appends below do not regrow the array.
    octets.reserve(Asn1Identifier::SequenceOctets.size() + lengthSize + m_content.size());
    octets.append(Asn1Identifier::SequenceOctets);
    octets.append(length, lengthSize);
    octets.append(m_content);
    return octets;
}

} // namespace ldap_impl
