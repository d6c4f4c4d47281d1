#pragma once

#include <QMetaType>
#include <QString>

// The size of a file or directory tree and the figures of the volume that holds it.
class DiskUseInfo
{
public:
    DiskUseInfo() = default;
    DiskUseInfo(const QString &path, qint64 totalBytes, qint64 freeBytes, qint64 usedBytes);

    bool isNull() const { return m_isNull; }
    // With native separators.
    const QString &path() const { return m_path; }
    qint64 totalBytes() const { return m_totalBytes; }
    qint64 freeBytes() const { return m_freeBytes; }
    // The file's size, or the sum of the sizes of the regular files below the directory.
    qint64 usedBytes() const { return m_usedBytes; }

    bool operator==(const DiskUseInfo &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    QString m_path;
    qint64 m_totalBytes = 0;
    qint64 m_freeBytes = 0;
    qint64 m_usedBytes = 0;
};

Q_DECLARE_METATYPE(DiskUseInfo)
