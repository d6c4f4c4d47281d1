/*
 * Builds an id range from its two ends and renders it as the class name followed by, for example,
 * [5..9].
 */
#include "sync/EntityIdRange.h"

#include "prime/StringUtil.h"

EntityIdRange::EntityIdRange(qint64 firstEntityId, qint64 lastEntityId)
    : m_isNull(false)
    , m_firstEntityId(firstEntityId)
    , m_lastEntityId(lastEntityId)
{
}

QString EntityIdRange::toString() const
{
    const QString className = StringUtil::shortClassNameFromFullMethodName(QStringLiteral("EntityIdRange::toString"));
    // Tested first, since the null range would otherwise print as 0..0.
    if (m_isNull) {
        return className + QStringLiteral("[Null]");
    }
    return className + QLatin1Char('[') + QString::number(m_firstEntityId) + QStringLiteral("..")
        + QString::number(m_lastEntityId) + QLatin1Char(']');
}
