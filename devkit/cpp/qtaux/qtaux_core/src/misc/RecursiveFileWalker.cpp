/*
 * Walks with an explicit stack instead of recursion: each list in m_pending holds the entries
 * still to hand out at one level, the deepest level last. nextFile() takes from the last list and
 * pushes a directory's children before returning the directory itself, which gives the pre-order.
 */
#include "misc/RecursiveFileWalker.h"

#include <QDir>

RecursiveFileWalker::RecursiveFileWalker(const QStringList &rootPaths)
{
    QFileInfoList roots;
    for (const QString &path : rootPaths)
        roots.append(QFileInfo(path));
    m_pending.append(roots);
}

QFileInfo RecursiveFileWalker::nextFile()
{
    while (!m_pending.isEmpty()) {
        QFileInfoList &top = m_pending.last();
        if (top.isEmpty()) {
            m_pending.removeLast();
            continue;
        }
        const QFileInfo entry = top.takeFirst();
        if (!entry.exists())
            continue;
        if (entry.isDir()) {
            // The canonical path resolves links, so two routes to one directory compare equal.
            const QString canonicalPath = entry.canonicalFilePath();
            if (!m_walkedDirectories.contains(canonicalPath)) {
                m_walkedDirectories.insert(canonicalPath);
                const QDir dir(entry.absoluteFilePath());
                // The append may reallocate m_pending and invalidate `top`, which must not be used
                // after it.
                m_pending.append(dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot,
                                                   QDir::NoSort));
            }
        }
        return entry;
    }
    return QFileInfo();
}
