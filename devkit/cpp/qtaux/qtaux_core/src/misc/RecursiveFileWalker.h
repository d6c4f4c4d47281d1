#pragma once

#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringList>

// Walks directory trees depth-first in pre-order and hands out their entries one at a time: a
// directory, everything below it, then its next sibling, in the order the file system lists them.
// Missing entries are skipped and hidden entries are not listed. A directory reached a second time
// (through a link) is handed out but not walked again, so link cycles end.
class RecursiveFileWalker
{
public:
    explicit RecursiveFileWalker(const QStringList &rootPaths);
    RecursiveFileWalker(const RecursiveFileWalker &) = delete;
    RecursiveFileWalker &operator=(const RecursiveFileWalker &) = delete;

    // The next entry, or an empty QFileInfo (empty path) once the walk is over.
    QFileInfo nextFile();

private:
    QList<QFileInfoList> m_pending;
    QSet<QString> m_walkedDirectories;
};
