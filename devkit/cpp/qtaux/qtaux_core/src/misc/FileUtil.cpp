/*
 * Reads a file in chunks up to its end and writes one through QSaveFile, logging each failure
 * before returning false. Both keep the result apart until the last step, a read in a local buffer
 * and a write in a temporary file, so a failure halfway leaves the caller's array or the existing
 * file alone.
 */
#include "misc/FileUtil.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 readChunkSize = 16384;

} // namespace

bool FileUtil::readAll(const QString &filePath, QByteArray *contents)
{
    if (!QFileInfo::exists(filePath)) {
        qCritical() << "File does not exist:" << filePath << ".";
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open file:" << filePath << ".";
        return false;
    }
    QByteArray bytes;
    QByteArray chunk(readChunkSize, Qt::Uninitialized);
    for (;;) {
        // read() gives 0 at the end of the file and a negative count on an error. A short read is
        // normal, so only the bytes counted are appended.
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count < 0) {
            qCritical() << "file.read(..) failed;";
            return false;
        }
        if (count == 0)
            break;
        bytes.append(chunk.constData(), count);
    }
    *contents = bytes;
    return true;
}

bool FileUtil::writeAll(const QString &filePath, const QByteArray &contents)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        // An existing file that cannot be replaced (read-only file or directory) stays as it was.
        if (QFileInfo::exists(filePath))
            qCritical() << "Cannot remove file:" << filePath << ".";
        else
            qCritical() << "Cannot write file:" << filePath << ".";
        return false;
    }
    // write() may take fewer bytes than offered, so each round goes on from the first unwritten
    // one. Empty contents skip the loop and still commit an empty file.
    qint64 written = 0;
    while (written < contents.size()) {
        const qint64 count = file.write(contents.constData() + written, contents.size() - written);
        if (count < 0) {
            qCritical() << "Cannot write file:" << filePath << ".";
            // Leaving without commit() makes the QSaveFile destructor discard the temporary file.
            return false;
        }
        written += count;
    }
    if (!file.commit()) {
        qCritical() << "Cannot write file:" << filePath << ".";
        return false;
    }
    return true;
}
