#include "LDAPAttributeCodec.h"

namespace ldap_impl {

Asn1ArgList LDAPAttributeCodec::toArgs(const LdapAttribute &attribute)
{
    Asn1ArgList values;
    for (const QByteArray &value : ldapValuesToByteArrayList(attribute.values()))
        values.addOctetString(value);
    Asn1ArgList args;
    args.addOctetString(attribute.type());
    args.addSet(values);
    return args;
}

} // namespace ldap_impl
