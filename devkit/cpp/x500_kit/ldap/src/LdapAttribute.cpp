/*
 * Builds attributes that hold a value and renders them as text for debugging.
 */
#include "LdapAttribute.h"

#include "prime/DebugStringBuilder.h"

// Even an empty type with no values gives a non-null attribute, unequal to a default-constructed
// one.
LdapAttribute::LdapAttribute(const QString &type, const LdapValues &values)
    : m_isNull(false), m_type(type), m_values(values)
{
}

QString LdapAttribute::toString() const
{
    DebugStringBuilder builder(QStringLiteral("LdapAttribute"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_type"), m_type);
    builder.add(QStringLiteral("m_values"),
                QLatin1Char('(') + ldapValuesToStringList(m_values).join(QStringLiteral(", ")) + QLatin1Char(')'));
    return builder.toString();
}
