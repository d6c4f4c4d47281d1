/*
 * Writes a delete around the bare DN by overriding both the identifier and the envelope step.
 */
#include "LDAPMessageDeleteRequest.h"

namespace ldap_impl {

LDAPMessageDeleteRequest::LDAPMessageDeleteRequest(int messageId, const QString &entry)
    : LDAPMessage(DeleteRequest, messageId), m_entry(entry)
{
}

QByteArray LDAPMessageDeleteRequest::envelopeContent() const
{
    QByteArray dn;
    // Reading element 0 back from the argument list yields the DN's octets without the header that
    // addOctetString put before them.
    protocolOpArgs().getElement(0, false, &dn);
    return composeEnvelopeContent(protocolOpIdentifier(), dn);
}

Asn1Identifier LDAPMessageDeleteRequest::protocolOpIdentifier() const
{
    return primitiveProtocolOpIdentifier();
}

Asn1ArgList LDAPMessageDeleteRequest::protocolOpArgs() const
{
    Asn1ArgList args;
    args.addOctetString(m_entry);
    return args;
}

} // namespace ldap_impl
