#pragma once

#include <QString>

// Converts a database of the previous schema found in the storage directory into the current one, once,
// before the storage opens the current file.
class V8ToV9DatabaseConvertor
{
public:
    // True when there was nothing to convert or the conversion was committed; false after a logged failure.
    bool tryToConvertIfNotExists(const QString &storageDir);
};
