#include "LDAPMessage.h"

#include "Asn1Length.h"

namespace ldap_impl {

LDAPMessage::LDAPMessage(int protocolOpType, int messageId)
    : m_isNull(false), m_protocolOpType(protocolOpType), m_messageId(messageId)
{
}

LDAPMessage::~LDAPMessage() = default;

QByteArray LDAPMessage::envelopeContent() const
{
    if (m_isNull)
        return QByteArray();
    return composeEnvelopeContent(protocolOpIdentifier(), protocolOpArgs().toByteArray());
}

Asn1Identifier LDAPMessage::protocolOpIdentifier() const
{
    return Asn1Identifier(Asn1TagClass::Application, true, m_protocolOpType);
}

Asn1Identifier LDAPMessage::primitiveProtocolOpIdentifier() const
{
    return Asn1Identifier(Asn1TagClass::Application, false, m_protocolOpType);
}

QByteArray LDAPMessage::composeEnvelopeContent(const Asn1Identifier &operation, QByteArrayView content) const
{
    Asn1ArgList messageId;
    messageId.addInteger(m_messageId);
    const QByteArray identifier = operation.toByteArray();
    const QByteArray length = Asn1Length(quint32(content.size())).toByteArray();
    QByteArray octets;
    octets.reserve(messageId.toByteArray().size() + identifier.size() + length.size() + content.size());
    octets.append(messageId.toByteArray());
    octets.append(identifier);
    octets.append(length);
    octets.append(content);
    return octets;
}

} // namespace ldap_impl
