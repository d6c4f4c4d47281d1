#pragma once

#include <QString>

// Registers the fonts shipped with the application with the application's font database.
class CustomFontsLoader
{
public:
    CustomFontsLoader() = delete;

    static void loadCustomFontsFromDisk();
    // Registers every "*.ttf" file of the folder; warns when the folder is missing or holds none.
    static void loadCustomFontsFrom(const QString &dirPath);
    // The resources' "fonts" folder, else the kit's sources' "third_party/fonts"; empty when neither exists.
    static QString fontsDir();
};
