#pragma once

#include "Asn1ArgList.h"
#include "LdapResult.h"

namespace ldap_impl {

class LDAPUtils
{
public:
    LDAPUtils() = delete;

    // The result at the front of a result-bearing operation: code, matched DN, diagnostic message. Later elements
    // (a referral, SASL credentials) are not read. Unreadable elements log "Wrong args." and give the null result.
    static LdapResult asn1ArgsToLDAPResult(const Asn1ArgList &args);
};

} // namespace ldap_impl
