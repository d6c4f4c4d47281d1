#pragma once

#include "LdapAttribute.h"

#include <QList>
#include <QString>

// One entry found by a search: its distinguished name and attributes in the order received. The default value
// is the null entry.
class LdapSearchResultEntry
{
public:
    LdapSearchResultEntry() = default;
    LdapSearchResultEntry(const QString &objectName, const QList<LdapAttribute> &attributes);

    bool isNull() const { return m_isNull; }
    QString objectName() const { return m_objectName; }
    QList<LdapAttribute> attributes() const { return m_attributes; }

    bool operator==(const LdapSearchResultEntry &other) const = default;

    QString toString() const;

private:
    bool m_isNull = true;
    QString m_objectName;
    QList<LdapAttribute> m_attributes;
};

// Its members move by their bytes, so a large list of them grows without constructing each anew.
Q_DECLARE_TYPEINFO(LdapSearchResultEntry, Q_RELOCATABLE_TYPE);
