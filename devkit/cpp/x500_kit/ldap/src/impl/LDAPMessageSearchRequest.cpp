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
    args.addOctetString(m_parameters.baseDn());
    args.addEnumerated(m_parameters.scope());
    args.addEnumerated(m_parameters.derefAliases());
    args.addInteger(m_parameters.sizeLimit());
    args.addInteger(m_parameters.timeLimit());
    args.addBoolean(m_parameters.typesOnly());
    addFilter(*filter, &args);
    Asn1ArgList attributes;
    for (const QString &attribute : m_parameters.attributes())
        attributes.addOctetString(attribute);
    args.addSequence(attributes);
    return args;
}

void LDAPMessageSearchRequest::addFilter(const LdapSearchFilter &filter, Asn1ArgList *args)
{
    switch (filter.type()) {
    case LdapSearchFilter::EqualityMatch: {
        const auto &equality = static_cast<const LdapSearchEqualityMatchFilter &>(filter);
        Asn1ArgList assertion;
        assertion.addOctetString(equality.attributeDesc());
        assertion.addOctetString(equality.assertionValue());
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
