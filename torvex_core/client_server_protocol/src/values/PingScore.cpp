/*
 * Gives the debug text of a ping score, both fields in milliseconds, labelled by their member
 * names.
 */
#include "values/PingScore.h"

#include "prime/DebugStringBuilder.h"

QString PingScore::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PingScore"));
    builder.addInt(QStringLiteral("m_latencyInMillis"), m_latencyInMillis);
    builder.addInt(QStringLiteral("m_jitterInMillis"), m_jitterInMillis);
    return builder.toString();
}
