#pragma once

#include "LDAPMessage.h"
#include "LdapSearchParameters.h"

namespace ldap_impl {

class LDAPMessageSearchRequest : public LDAPMessage
{
public:
    LDAPMessageSearchRequest(int messageId, const LdapSearchParameters &parameters);

    // Parameters without a filter give an empty operation (63 00); a filter of another type than equality or
    // presence writes no filter element.
    Asn1ArgList protocolOpArgs() const override;

private:
    static void addFilter(const LdapSearchFilter &filter, Asn1ArgList *args);

    LdapSearchParameters m_parameters;
};

} // namespace ldap_impl
