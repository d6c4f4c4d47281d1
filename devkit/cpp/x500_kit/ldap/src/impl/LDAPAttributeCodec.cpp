/*
 * Converts an attribute to and from its two message elements, the type at index 0 and the SET of
 * values at index 1.
 */
#include "LDAPAttributeCodec.h"

#include "LDAPAttributeTypeNames.h"
#include "LDAPValueArena.h"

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

LdapAttribute LDAPAttributeCodec::fromArgs(const Asn1ArgList &args)
{
    QByteArrayView type;
    Asn1ArgList valueElements;
    if (!args.getOctetString(0, &type) || !args.getSet(1, &valueElements))
        return LdapAttribute();
    LdapValues values;
    values.reserve(valueElements.count());
    // One unreadable value voids the whole attribute instead of being dropped. An empty SET is
    // accepted and gives a type without values, as a typesOnly search returns.
    for (qint64 i = 0; i < valueElements.count(); ++i) {
        QByteArrayView value;
        if (!valueElements.getOctetString(i, &value))
            return LdapAttribute();
        values.append(LDAPValueArena::add(value));
    }
    return LdapAttribute(LDAPAttributeTypeNames::name(type), values);
}

} // namespace ldap_impl
