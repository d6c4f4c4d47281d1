/*
 * Builds a disk-use record from measured figures and renders it as text for debugging. Passing
 * figures clears the null flag, so an empty file with zero used bytes stays distinct from a
 * default-constructed record, which means no sample.
 */
#include "DiskUseInfo.h"

#include "prime/DebugStringBuilder.h"

DiskUseInfo::DiskUseInfo(const QString &path, qint64 totalBytes, qint64 freeBytes, qint64 usedBytes)
    : m_isNull(false)
    , m_path(path)
    , m_totalBytes(totalBytes)
    , m_freeBytes(freeBytes)
    , m_usedBytes(usedBytes)
{
}

QString DiskUseInfo::toString() const
{
    DebugStringBuilder builder(QStringLiteral("DiskUseInfo"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_path"), m_path);
    builder.addInt64(QStringLiteral("m_totalBytes"), m_totalBytes);
    builder.addInt64(QStringLiteral("m_freeBytes"), m_freeBytes);
    builder.addInt64(QStringLiteral("m_usedBytes"), m_usedBytes);
    return builder.toString();
}
