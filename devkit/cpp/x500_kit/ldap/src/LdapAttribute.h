#pragma once

#include "LdapValues.h"

#include <QString>

// One attribute of an entry: its type and its values. The default value is the null attribute.
class LdapAttribute
{
public:
    LdapAttribute() = default;
    LdapAttribute(const QString &type, const LdapValues &values);

    bool isNull() const { return m_isNull; }
    QString type() const { return m_type; }
    LdapValues values() const { return m_values; }

    bool operator==(const LdapAttribute &other) const = default;

    QString toString() const;

private:
    bool m_isNull = true;
    QString m_type;
    LdapValues m_values;
};

// Its members move by their bytes, so a large list of them grows without constructing each anew.
Q_DECLARE_TYPEINFO(LdapAttribute, Q_RELOCATABLE_TYPE);
