/*
 * Builds an LdapResult from the first three elements of a decoded argument list, giving up the
 * whole result if any one of them is unreadable.
 */
#include "LDAPUtils.h"

#include <QDebug>

namespace ldap_impl {

LdapResult LDAPUtils::asn1ArgsToLDAPResult(const Asn1ArgList &args)
{
    int code = 0;
    QString dn;
    QString diagnosticMessage;
    if (!args.getEnumerated(0, &code) || !args.getOctetString(1, &dn) || !args.getOctetString(2, &diagnosticMessage)) {
        qCritical() << "Wrong args.";
        return LdapResult();
    }
    return LdapResult(LdapResultCode(code), dn, diagnosticMessage);
}

} // namespace ldap_impl
