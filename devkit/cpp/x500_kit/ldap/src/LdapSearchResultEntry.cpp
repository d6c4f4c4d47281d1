/*
 * Builds a non-null search entry and renders it as labelled fields for debug output.
 */
#include "LdapSearchResultEntry.h"

#include "prime/DebugStringBuilder.h"

// Not null even with an empty name and no attributes: only the default constructor makes the null
// entry.
LdapSearchResultEntry::LdapSearchResultEntry(const QString &objectName, const QList<LdapAttribute> &attributes)
    : m_isNull(false), m_objectName(objectName), m_attributes(attributes)
{
}

QString LdapSearchResultEntry::toString() const
{
    DebugStringBuilder builder(QStringLiteral("LdapSearchResultEntry"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_objectName"), m_objectName);
    // The attributes become one field, "(a, b)" for two and "()" for none.
    QStringList attributes;
    for (const LdapAttribute &attribute : m_attributes)
        attributes.append(attribute.toString());
    builder.add(QStringLiteral("m_attributes"),
                QLatin1Char('(') + attributes.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return builder.toString();
}
