#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/syscall.h>

// Whether the process's main thread waits in its event loop's poll: struck by a signal there, it holds no lock
// that a fault report might need.
inline bool mainThreadWaitsInPoll(qint64 pid)
{
    QFile syscallFile(QStringLiteral("/proc/%1/task/%1/syscall").arg(pid));
    if (!syscallFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray number = syscallFile.readAll().split(' ').value(0);
    return number == QByteArray::number(SYS_poll) || number == QByteArray::number(SYS_ppoll);
}
