/*
 * Fills in one search request, keeping the scope and alias enums as their plain numbers.
 */
#include "LdapSearchParameters.h"

#include <algorithm>

// A size limit of -5 becomes 0 while 100 stays 100; a null filter is stored as given.
LdapSearchParameters::LdapSearchParameters(const QString &baseDn, LdapSearchScope scope,
                                           LdapDerefAliases derefAliases, int sizeLimit, int timeLimit,
                                           bool typesOnly, const QSharedPointer<LdapSearchFilter> &filter,
                                           const QStringList &attributes)
    : m_baseDn(baseDn),
      m_scope(int(scope)),
      m_derefAliases(int(derefAliases)),
      m_sizeLimit(std::max(sizeLimit, 0)),
      m_timeLimit(std::max(timeLimit, 0)),
      m_typesOnly(typesOnly),
      m_filter(filter),
      m_attributes(attributes)
{
}
