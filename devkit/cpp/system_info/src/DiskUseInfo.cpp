#include "DiskUseInfo.h"

DiskUseInfo::DiskUseInfo(const QString &path, qint64 totalBytes, qint64 freeBytes, qint64 usedBytes)
    : m_isNull(false)
    , m_path(path)
    , m_totalBytes(totalBytes)
    , m_freeBytes(freeBytes)
    , m_usedBytes(usedBytes)
{
}
