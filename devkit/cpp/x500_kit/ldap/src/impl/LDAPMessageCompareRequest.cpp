/*
 * Writes a compare as the entry's DN followed by a SEQUENCE of attribute description and value.
 */
#include "LDAPMessageCompareRequest.h"

namespace ldap_impl {

LDAPMessageCompareRequest::LDAPMessageCompareRequest(int messageId, const QString &entry,
                                                     const QString &attributeDesc, const QByteArray &assertionValue)
    : LDAPMessage(CompareRequest, messageId),
      m_entry(entry),
      m_attributeDesc(attributeDesc),
      m_assertionValue(assertionValue)
{
}

Asn1ArgList LDAPMessageCompareRequest::protocolOpArgs() const
{
    Asn1ArgList assertion;
    assertion.addOctetString(m_attributeDesc);
    // Handed over as raw octets, unlike the two names, so a binary value needs no text conversion
    // here.
    assertion.addOctetString(m_assertionValue);
    Asn1ArgList args;
    args.addOctetString(m_entry);
    args.addSequence(assertion);
    return args;
}

} // namespace ldap_impl
