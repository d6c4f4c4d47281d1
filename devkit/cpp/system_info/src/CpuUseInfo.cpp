/*
 * Builds a processor-use record from measured figures and renders it as text for debugging. The
 * three-argument constructor clears the null flag, so a sample of all zeros still differs from a
 * default-constructed record, both in isNull() and under ==.
 */
#include "CpuUseInfo.h"

#include "prime/DebugStringBuilder.h"

CpuUseInfo::CpuUseInfo(double totalUsePercent, double processUsePercent, double mainThreadUsePercent)
    : m_isNull(false)
    , m_totalUsePercent(totalUsePercent)
    , m_processUsePercent(processUsePercent)
    , m_mainThreadUsePercent(mainThreadUsePercent)
{
}

QString CpuUseInfo::toString() const
{
    DebugStringBuilder builder(QStringLiteral("CpuUseInfo"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addDouble(QStringLiteral("m_totalUsePercent"), m_totalUsePercent);
    builder.addDouble(QStringLiteral("m_processUsePercent"), m_processUsePercent);
    builder.addDouble(QStringLiteral("m_mainThreadUsePercent"), m_mainThreadUsePercent);
    return builder.toString();
}
