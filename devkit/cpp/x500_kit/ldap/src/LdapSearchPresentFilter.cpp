/*
 * Fixes the filter's type to Present (7) and keeps the attribute description.
 */
#include "LdapSearchPresentFilter.h"

LdapSearchPresentFilter::LdapSearchPresentFilter(const QString &attributeDesc)
    : LdapSearchFilter(Present), m_attributeDesc(attributeDesc)
{
}
