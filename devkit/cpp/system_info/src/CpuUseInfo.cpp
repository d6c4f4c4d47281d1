#include "CpuUseInfo.h"

CpuUseInfo::CpuUseInfo(double totalUsePercent, double processUsePercent, double mainThreadUsePercent)
    : m_isNull(false)
    , m_totalUsePercent(totalUsePercent)
    , m_processUsePercent(processUsePercent)
    , m_mainThreadUsePercent(mainThreadUsePercent)
{
}
