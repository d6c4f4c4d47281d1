#pragma once

#include "LdapSearchFilter.h"

#include <QString>

// Matches entries that have the attribute at all.
class LdapSearchPresentFilter : public LdapSearchFilter
{
public:
    explicit LdapSearchPresentFilter(const QString &attributeDesc);

    QString attributeDesc() const { return m_attributeDesc; }

private:
    QString m_attributeDesc;
};
