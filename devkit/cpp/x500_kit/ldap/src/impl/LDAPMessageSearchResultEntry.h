#pragma once

#include "LDAPMessage.h"
#include "LdapSearchResultEntry.h"

namespace ldap_impl {

// One entry of a search's answer; any unreadable part makes the null message with the null entry.
class LDAPMessageSearchResultEntry : public LDAPMessage
{
public:
    static constexpr int ProtocolOpType = SearchResultEntry;

    LDAPMessageSearchResultEntry(int messageId, const Asn1ArgList &args);

    LdapSearchResultEntry entry() const { return m_entry; }

    Asn1ArgList protocolOpArgs() const override { return Asn1ArgList(); }

private:
    static LdapSearchResultEntry readEntry(const Asn1ArgList &args);

    LdapSearchResultEntry m_entry;
};

} // namespace ldap_impl
