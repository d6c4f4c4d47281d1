#pragma once

#include <QByteArray>
#include <QString>

namespace system_info_kit_impl {

// Reads the kernel's figures from the files of a /proc tree: the system's own, or a tree of fixture files.
class ProcFile
{
public:
    ProcFile() = delete;

    static QString systemRoot() { return QStringLiteral("/proc"); }

    // The whole file at the path below the root ("stat", "self/statm"), or a null array when it cannot be read.
    static QByteArray read(const QString &root, const QString &relativePath);
    // The value in kB of the line "<key>: <value> kB" of /proc/meminfo text, in bytes; -1 when missing.
    static qint64 memInfoBytes(const QByteArray &memInfo, const QByteArray &key);
    // Idle (with waiting for input and output) and all time of all processors in clock ticks, from
    // the first line of /proc/stat; false when damaged.
    static bool systemTicks(const QByteArray &stat, qint64 *idleTicks, qint64 *allTicks);
    // User plus system time in clock ticks from the text of a /proc/.../stat file; -1 when damaged.
    static qint64 processTicks(const QByteArray &stat);
    // The resident set in pages from the text of /proc/.../statm; -1 when damaged.
    static qint64 residentPages(const QByteArray &statm);
};

} // namespace system_info_kit_impl
