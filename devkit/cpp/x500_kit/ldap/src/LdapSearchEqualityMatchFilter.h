#pragma once

#include "LdapSearchFilter.h"

#include <QByteArray>
#include <QString>

// Matches entries whose attribute holds the value (raw octets; text goes in as UTF-8).
class LdapSearchEqualityMatchFilter : public LdapSearchFilter
{
public:
    LdapSearchEqualityMatchFilter(const QString &attributeDesc, const QByteArray &assertionValue);

    QString attributeDesc() const { return m_attributeDesc; }
    QByteArray assertionValue() const { return m_assertionValue; }

private:
    QString m_attributeDesc;
    QByteArray m_assertionValue;
};
