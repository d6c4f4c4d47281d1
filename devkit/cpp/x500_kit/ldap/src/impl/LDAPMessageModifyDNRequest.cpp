/*
 * Writes a rename or move: the DN, the new RDN, the flag for the old RDN and, if given, the new
 * parent.
 */
#include "LDAPMessageModifyDNRequest.h"

namespace ldap_impl {

namespace {
constexpr int kLdapNewSuperiorTag = 0;
} // namespace

LDAPMessageModifyDNRequest::LDAPMessageModifyDNRequest(int messageId, const QString &entry, const QString &newRdn,
                                                       bool deleteOldRdn, const QString &newSuperior)
    : LDAPMessage(ModifyDNRequest, messageId),
      m_entry(entry),
      m_newRdn(newRdn),
      m_deleteOldRdn(deleteOldRdn),
      m_newSuperior(newSuperior)
{
}

Asn1ArgList LDAPMessageModifyDNRequest::protocolOpArgs() const
{
    Asn1ArgList args;
    args.addOctetString(m_entry);
    args.addOctetString(m_newRdn);
    args.addBoolean(m_deleteOldRdn);
    // The new superior is optional in the protocol and recognised by its context tag, so it can be
    // left out without a placeholder.
    if (!m_newSuperior.isEmpty())
        args.addContextSpecific(kLdapNewSuperiorTag, m_newSuperior);
    return args;
}

} // namespace ldap_impl
