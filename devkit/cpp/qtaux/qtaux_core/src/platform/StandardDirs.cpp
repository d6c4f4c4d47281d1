/*
 * Derives the resource and source directories from the program's path, and copies directory trees.
 * The functions without parameters only pass in the application's values; the rules sit in the
 * variants that take paths and need no running application.
 */
#include "platform/StandardDirs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

const QString generatedFilesPart = QStringLiteral("/GeneratedFiles/");

} // namespace

QDir StandardDirs::resourcesDir()
{
    return resourcesDirFor(QCoreApplication::applicationDirPath(), QCoreApplication::applicationName(),
                           QDir::homePath());
}

QDir StandardDirs::resourcesDirFor(const QString &applicationDirPath, const QString &applicationName,
                                   const QString &homePath)
{
    // "/work/GeneratedFiles/bin" gives "/work". The first occurrence decides, and the closing
    // slash in the pattern means that a path ending in "/GeneratedFiles" does not match.
    const qsizetype generatedFilesIndex = applicationDirPath.indexOf(generatedFilesPart);
    if (generatedFilesIndex >= 0)
        return QDir(applicationDirPath.left(generatedFilesIndex));
    if (applicationDirPath == QLatin1String("/usr/bin"))
        return QDir(QStringLiteral("/usr/share/") + applicationName);
    return QDir(homePath + QStringLiteral("/.") + applicationName);
}

void StandardDirs::copyDirectoryRecursively(const QString &sourcePath, const QString &targetPath)
{
    const QDir source(sourcePath);
    if (!source.exists())
        return;
    QDir target(targetPath);
    // mkdir() creates a single level, so the target's parent must exist already. The recursion
    // meets this by creating each folder before it descends.
    if (!target.exists())
        QDir().mkdir(targetPath);
    // Without QDir::Hidden, files and folders whose names start with a dot would be left out of
    // the copy.
    const QFileInfoList entries = source.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                                                       QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString entryTarget = target.filePath(entry.fileName());
        // QFile::copy() refuses to overwrite, which is what keeps existing target files; its
        // result is not looked at, so one failed file does not stop the rest.
        if (entry.isDir())
            copyDirectoryRecursively(entry.filePath(), entryTarget);
        else
            QFile::copy(entry.filePath(), entryTarget);
    }
}

QString StandardDirs::findQtauxSourceDir()
{
    return findQtauxSourceDirFrom(QCoreApplication::applicationDirPath());
}

QString StandardDirs::findQtauxSourceDirFrom(const QString &startPath)
{
    QDir dir(startPath);
    for (;;) {
        if (QFileInfo(dir.filePath(QStringLiteral("devkit/cpp/qtaux"))).isDir())
            return dir.absolutePath();
        // cdUp() returns false at the file system root, which ends the search.
        if (!dir.cdUp())
            return QString();
    }
}
