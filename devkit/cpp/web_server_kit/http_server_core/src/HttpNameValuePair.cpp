/*
 * Builds a pair and its debug text; the two-argument constructor clears the null flag even for
 * empty texts, so such a pair still differs from the default one.
 */
#include "HttpNameValuePair.h"

#include "prime/DebugStringBuilder.h"

HttpNameValuePair::HttpNameValuePair(const QString &name, const QString &value)
    : m_isNull(false)
    , m_name(name)
    , m_value(value)
{
}

QString HttpNameValuePair::toString() const
{
    DebugStringBuilder builder(QStringLiteral("HttpNameValuePair"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_name"), m_name);
    builder.add(QStringLiteral("m_value"), m_value);
    return builder.toString();
}
