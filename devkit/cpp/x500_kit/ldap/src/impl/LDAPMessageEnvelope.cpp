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
    if (m_isNull)
        return QByteArray();
    const QByteArray length = Asn1Length(quint32(m_content.size())).toByteArray();
    QByteArray octets;
    octets.reserve(Asn1Identifier::SequenceOctets.size() + length.size() + m_content.size());
    octets.append(Asn1Identifier::SequenceOctets);
    octets.append(length);
    octets.append(m_content);
    return octets;
}

} // namespace ldap_impl
