/*
 * Finds the font folder and hands the content of its TrueType files to QFontDatabase, logging a
 * warning when there is nothing to load. The resources folder wins over the source tree, and an
 * empty path from fontsDir means neither exists, which the loading method reports as a missing
 * folder.
 */
#include "CustomFontsLoader.h"

#include "platform/StandardDirs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace {

QMessageLogger loaderLogger(const char *function)
{
    return QMessageLogger("devkit/cpp/qtaux/qtaux_gui/src/CustomFontsLoader", 0, function);
}

} // namespace

void CustomFontsLoader::loadCustomFontsFromDisk()
{
    loadCustomFontsFrom(fontsDir());
}

void CustomFontsLoader::loadCustomFontsFrom(const QString &dirPath)
{
    const QDir dir(dirPath);
    // QDir takes an empty path for the current directory, so emptiness is tested separately;
    // otherwise that directory would be searched.
    if (dirPath.isEmpty() || !dir.exists()) {
        loaderLogger(Q_FUNC_INFO).warning().nospace() << "Font directory not found: " << dirPath;
        return;
    }
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ttf")},
                                                  QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    if (files.isEmpty()) {
        loaderLogger(Q_FUNC_INFO).warning().nospace() << "No *.ttf files found in " << dirPath;
        return;
    }
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return;
        // -1 is Qt's failure value; a file it rejects is reported and the loop goes on.
        if (QFontDatabase::addApplicationFontFromData(file.readAll()) == -1)
            loaderLogger(Q_FUNC_INFO).warning().nospace() << "Failed to load font: " << info.filePath();
    }
}

QString CustomFontsLoader::fontsDir()
{
    const QString resources = StandardDirs::resourcesDir().absolutePath() + QStringLiteral("/fonts");
    if (QDir(resources).exists())
        return resources;
    const QString sourceDir = StandardDirs::findQtauxSourceDir();
    if (!sourceDir.isEmpty()) {
        const QString thirdParty = sourceDir + QStringLiteral("/third_party/fonts");
        if (QDir(thirdParty).exists())
            return thirdParty;
    }
    return {};
}
