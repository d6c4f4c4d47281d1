/*
 * Builds the body of an LDAP add: the entry's DN, then one SEQUENCE that holds a nested SEQUENCE
 * for each attribute, in list order.
 */
#include "LDAPMessageAddRequest.h"

#include "LDAPAttributeCodec.h"

namespace ldap_impl {

LDAPMessageAddRequest::LDAPMessageAddRequest(int messageId, const QString &entry,
                                             const QList<LdapAttribute> &attributes)
    : LDAPMessage(AddRequest, messageId), m_entry(entry), m_attributes(attributes)
{
}

Asn1ArgList LDAPMessageAddRequest::protocolOpArgs() const
{
    Asn1ArgList attributes;
    // An empty list still yields the outer SEQUENCE, with nothing in it.
    for (const LdapAttribute &attribute : m_attributes)
        attributes.addSequence(LDAPAttributeCodec::toArgs(attribute));
    Asn1ArgList args;
    args.addOctetString(m_entry);
    args.addSequence(attributes);
    return args;
}

} // namespace ldap_impl
