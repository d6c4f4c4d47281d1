#pragma once

#include "LDAPPendingResult.h"
#include "LdapSearchResults.h"

namespace ldap_impl {

class LDAPSearchResultsImpl : public LDAPPendingResult<LdapSearchResults>
{
public:
    LDAPSearchResultsImpl(LDAPClientImpl *client, int messageId, const LdapSearchParameters &parameters);

    const QList<LdapSearchResultEntry> &entries() const override { return m_entries; }
    const LdapResult &result() const override { return m_result; }

private:
    void onOwnMessage(const LDAPMessage &message) override;

    QList<LdapSearchResultEntry> m_entries;
    LdapResult m_result;
    // A message that could not be read arrived while the search ran: it may have been one of its entries.
    bool m_incomplete = false;
};

} // namespace ldap_impl
