#pragma once

#include "LdapDerefAliases.h"
#include "LdapSearchFilter.h"
#include "LdapSearchScope.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The whole of one search request. Copies share one filter object.
class LdapSearchParameters
{
public:
    LdapSearchParameters() = default;
    // A negative size or time limit is stored as 0, which means no limit.
    LdapSearchParameters(const QString &baseDn, LdapSearchScope scope, LdapDerefAliases derefAliases, int sizeLimit,
                         int timeLimit, bool typesOnly, const QSharedPointer<LdapSearchFilter> &filter,
                         const QStringList &attributes);

    QString baseDn() const { return m_baseDn; }
    int scope() const { return m_scope; }
    int derefAliases() const { return m_derefAliases; }
    int sizeLimit() const { return m_sizeLimit; }
    int timeLimit() const { return m_timeLimit; }
    bool typesOnly() const { return m_typesOnly; }
    QSharedPointer<LdapSearchFilter> filter() const { return m_filter; }
    // Empty means every user attribute.
    QStringList attributes() const { return m_attributes; }

private:
    QString m_baseDn;
    int m_scope = int(LdapSearchScope::BaseObject);
    int m_derefAliases = int(LdapDerefAliases::NeverDerefAliases);
    int m_sizeLimit = 0;
    int m_timeLimit = 0;
    bool m_typesOnly = false;
    QSharedPointer<LdapSearchFilter> m_filter;
    QStringList m_attributes;
};
