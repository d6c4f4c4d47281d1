#pragma once

#include <QDir>
#include <QString>

// Where the program's own resource files lie, and copying of resource trees.
class StandardDirs
{
public:
    StandardDirs() = delete;

    // The resources directory of the running program (resourcesDirFor with the application's values).
    static QDir resourcesDir();
    // The resources directory of a program in applicationDirPath: the build tree's root when the program
    // runs below "/GeneratedFiles/", else /usr/share/<name> for a program in /usr/bin, else <home>/.<name>.
    static QDir resourcesDirFor(const QString &applicationDirPath, const QString &applicationName,
                                const QString &homePath);

    // Copies the files and folders of the source tree that the target lacks; existing target files are
    // kept and failures are skipped.
    static void copyDirectoryRecursively(const QString &sourcePath, const QString &targetPath);

    // The nearest directory at or above the application's that holds "devkit/cpp/qtaux"; empty when none.
    static QString findQtauxSourceDir();
    static QString findQtauxSourceDirFrom(const QString &startPath);
};
