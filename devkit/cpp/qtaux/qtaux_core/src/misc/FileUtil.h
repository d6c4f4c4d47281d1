#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reading and writing in one call. Failures are logged as critical entries, so that callers
// only test the result.
class FileUtil
{
public:
    // Assigns the file's bytes to *contents only on success.
    static bool readAll(const QString &filePath, QByteArray *contents);
    // Replaces the file atomically: the bytes go to a temporary file beside it, which then takes the
    // file's place. A write that fails leaves an existing file as it was.
    static bool writeAll(const QString &filePath, const QByteArray &contents);
};
