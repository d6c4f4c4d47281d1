/*
 * Derives the server's path from the launcher's directory by text alone, then checks that a file
 * is there and logs if not. The directory variant goes through the same check.
 */
#include "config/PathUtil.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString serverAppBaseName = QStringLiteral("torvex_server_app");
const QString generatedFilesPart = QStringLiteral("/GeneratedFiles/");

} // namespace

QString PathUtil::torvexServerAppPathName()
{
    const QString path = torvexServerAppPathNameIn(QCoreApplication::applicationDirPath());
    if (!QFileInfo(path).isFile())
        qCritical() << "File not found:" << path;
    return path;
}

QString PathUtil::torvexServerAppPathNameIn(const QString &applicationDirPath)
{
    // The first occurrence counts; without one, the server is expected in the launcher's own
    // directory.
    const qsizetype generatedFilesIndex = applicationDirPath.indexOf(generatedFilesPart);
    if (generatedFilesIndex < 0)
        return applicationDirPath + QLatin1Char('/') + serverAppBaseName;
    // absolutePath() drops the launcher's project directory: "/src/torvex/torvex_server_gui" gives
    // "/src/torvex".
    const QString root = QFileInfo(applicationDirPath.left(generatedFilesIndex)).absolutePath();
    // An ending other than "/Debug", such as "/RelWithDebInfo", selects the Release output.
    const QString configuration =
        applicationDirPath.endsWith(QLatin1String("/Debug")) ? QStringLiteral("Debug") : QStringLiteral("Release");
    return root + QLatin1Char('/') + serverAppBaseName + generatedFilesPart + configuration + QLatin1Char('/')
           + serverAppBaseName;
}

QString PathUtil::torvexServerAppDirPath()
{
    return QFileInfo(torvexServerAppPathName()).absolutePath();
}

QString PathUtil::defaultStorageDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).remove(QStringLiteral(" GUI"));
}
