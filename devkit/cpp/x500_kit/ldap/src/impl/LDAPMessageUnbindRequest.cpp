/*
 * Writes an unbind without content: the envelope takes the primitive identifier and an empty view,
 * and the argument list plays no part in it.
 */
#include "LDAPMessageUnbindRequest.h"

namespace ldap_impl {

LDAPMessageUnbindRequest::LDAPMessageUnbindRequest(int messageId) : LDAPMessage(UnbindRequest, messageId)
{
}

QByteArray LDAPMessageUnbindRequest::envelopeContent() const
{
    return composeEnvelopeContent(protocolOpIdentifier(), QByteArrayView());
}

Asn1Identifier LDAPMessageUnbindRequest::protocolOpIdentifier() const
{
    return primitiveProtocolOpIdentifier();
}

Asn1ArgList LDAPMessageUnbindRequest::protocolOpArgs() const
{
    return Asn1ArgList();
}

} // namespace ldap_impl
