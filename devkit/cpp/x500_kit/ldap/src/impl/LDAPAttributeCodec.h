#pragma once

#include "Asn1ArgList.h"
#include "LdapAttribute.h"

namespace ldap_impl {

// The two elements of an attribute inside a message: its type, then a SET of its values.
class LDAPAttributeCodec
{
public:
    LDAPAttributeCodec() = delete;

    // The caller wraps the two elements in the SEQUENCE its message needs.
    static Asn1ArgList toArgs(const LdapAttribute &attribute);
    // The attribute from the elements of its SEQUENCE; null when any of them is unreadable.
    static LdapAttribute fromArgs(const Asn1ArgList &args);
};

} // namespace ldap_impl
