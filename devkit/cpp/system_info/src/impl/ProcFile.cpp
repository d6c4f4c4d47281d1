#include "ProcFile.h"

#include <QFile>
#include <QList>

namespace system_info_kit_impl {

QByteArray ProcFile::read(const QString &root, const QString &relativePath)
{
    // The kernel reports a size of 0 for these files, so they are read to their end.
    QFile file(root + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QByteArray();
    QByteArray text = file.readAll();
    if (text.isNull())
        text = QByteArray("");
    return text;
}

qint64 ProcFile::memInfoBytes(const QByteArray &memInfo, const QByteArray &key)
{
    const QByteArray prefix = key + ':';
    for (const QByteArray &line : memInfo.split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QList<QByteArray> fields = line.mid(prefix.size()).simplified().split(' ');
        bool ok = false;
        const qint64 kiloBytes = fields.value(0).toLongLong(&ok);
        if (!ok || kiloBytes < 0 || fields.value(1) != "kB")
            return -1;
        return kiloBytes * 1024;
    }
    return -1;
}

bool ProcFile::systemTicks(const QByteArray &stat, qint64 *idleTicks, qint64 *allTicks)
{
    const QList<QByteArray> fields = stat.left(stat.indexOf('\n')).simplified().split(' ');
    // cpu user nice system idle iowait irq softirq steal [guest guest_nice, already in user and nice]
    if (fields.size() < 9 || fields.at(0) != "cpu")
        return false;
    qint64 ticks[8];
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        ticks[i] = fields.at(i + 1).toLongLong(&ok);
        if (!ok)
            return false;
    }
    *idleTicks = ticks[3] + ticks[4];
    *allTicks = 0;
    for (const qint64 value : ticks)
        *allTicks += value;
    return true;
}

qint64 ProcFile::processTicks(const QByteArray &stat)
{
    // The command name in parentheses may hold spaces and parentheses itself; the fields after it
    // start with the state (field 3), so utime (field 14) and stime (field 15) are at 11 and 12.
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    if (fields.size() < 13)
        return -1;
    bool userOk = false;
    bool systemOk = false;
    const qint64 user = fields.at(11).toLongLong(&userOk);
    const qint64 system = fields.at(12).toLongLong(&systemOk);
    if (!userOk || !systemOk)
        return -1;
    return user + system;
}

qint64 ProcFile::residentPages(const QByteArray &statm)
{
    // statm: total program size, then the resident set, in pages.
    const QList<QByteArray> fields = statm.simplified().split(' ');
    bool ok = false;
    const qint64 pages = fields.value(1).toLongLong(&ok);
    return ok && pages >= 0 ? pages : -1;
}

} // namespace system_info_kit_impl
