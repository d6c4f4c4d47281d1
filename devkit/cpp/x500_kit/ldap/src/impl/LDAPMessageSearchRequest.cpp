/*
 * Turns search parameters into the operation's arguments. The filter is checked first, since
 * without one nothing is written; then the attribute names are gathered in a list of their own,
 * and the fixed fields, the filter and that list follow in protocol order.
 */
#include "LDAPMessageSearchRequest.h"

#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"

namespace ldap_impl {

LDAPMessageSearchRequest::LDAPMessageSearchRequest(int messageId, const LdapSearchParameters &parameters)
    : LDAPMessage(SearchRequest, messageId), m_parameters(parameters)
{
}

Asn1ArgList LDAPMessageSearchRequest::protocolOpArgs() const
{
    Asn1ArgList args;
    const QSharedPointer<LdapSearchFilter> filter = m_parameters.filter();
    if (filter.isNull())
        return args;
    // Sized for ASCII names in the short length form and a short filter, so that the synchronisation's search
    // with many attribute names is written without growing its lists; anything longer only grows them.
    const QStringList names = m_parameters.attributes();
    // Each name counts its characters plus 2 for identifier and length: "cn" and "mail" give 4 + 6
    // = 10 octets.
    qsizetype namesOctets = 0;
    for (const QString &name : names)
        namesOctets += 2 + name.size();
    Asn1ArgList attributes;
    attributes.reserve(namesOctets, names.size());
    for (const QString &name : names)
        attributes.addOctetString(name);
    // The 8 matches the elements added below, from the base DN to the attribute list; the 96
    // octets leave room for everything but the DN and the names.
    args.reserve(m_parameters.baseDn().size() + namesOctets + 96, 8);
    args.addOctetString(m_parameters.baseDn());
    args.addEnumerated(m_parameters.scope());
    args.addEnumerated(m_parameters.derefAliases());
    args.addInteger(m_parameters.sizeLimit());
    args.addInteger(m_parameters.timeLimit());
    args.addBoolean(m_parameters.typesOnly());
    addFilter(*filter, &args);
    // Written even when no names were given; LDAP reads an empty list as a request for all user
    // attributes.
    args.addSequence(attributes);
    return args;
}

void LDAPMessageSearchRequest::addFilter(const LdapSearchFilter &filter, Asn1ArgList *args)
{
    // The type decides the downcast, so a filter's type() must agree with its class.
    switch (filter.type()) {
    case LdapSearchFilter::EqualityMatch: {
        const auto &equality = static_cast<const LdapSearchEqualityMatchFilter &>(filter);
        Asn1ArgList assertion;
        assertion.addOctetString(equality.attributeDesc());
        assertion.addOctetString(equality.assertionValue());
        // The filter type's enum value doubles as the context tag.
        args->addContextSpecific(LdapSearchFilter::EqualityMatch, assertion);
        break;
    }
    case LdapSearchFilter::Present:
        args->addContextSpecific(LdapSearchFilter::Present,
                                 static_cast<const LdapSearchPresentFilter &>(filter).attributeDesc());
        break;
    default:
        break;
    }
}

} // namespace ldap_impl
