/*
 * Fixes the filter's type to EqualityMatch (3) and keeps the attribute description and value
 * octets as given.
 */
#include "LdapSearchEqualityMatchFilter.h"

LdapSearchEqualityMatchFilter::LdapSearchEqualityMatchFilter(const QString &attributeDesc,
                                                             const QByteArray &assertionValue)
    : LdapSearchFilter(EqualityMatch), m_attributeDesc(attributeDesc), m_assertionValue(assertionValue)
{
}
