/*
 * Creates folders and files through POSIX calls, because these take the mode at creation and so
 * leave no moment with wider access.
 */
#include "storage_impl/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage_impl {

bool OwnerOnlyFiles::makeFolderPath(const QString &absoluteFolderPath)
{
    // Parents end up first: if only /a exists, /a/b/c gives /a/b, then /a/b/c.
    QStringList missingFolders;
    for (QString folder = QDir::cleanPath(absoluteFolderPath); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path()) {
        missingFolders.prepend(folder);
    }
    for (const QString &folder : std::as_const(missingFolders)) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absoluteFolderPath).isDir();
}

bool OwnerOnlyFiles::prepareFile(const QString &filePathName)
{
    const int fd = ::open(QFile::encodeName(filePathName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat status = {};
    // Only a file with group or other bits is changed: 0644 & 077 is 044, so it becomes 0644 &
    // 07700 = 0600.
    const bool narrowed = ::fstat(fd, &status) == 0
                          && ((status.st_mode & 077) == 0 || ::fchmod(fd, status.st_mode & 07700) == 0);
    ::close(fd);
    return narrowed;
}

} // namespace storage_impl
