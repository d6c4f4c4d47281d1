#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Replaces the file's content; false unless every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes);

// Bytes that differ from their neighbours and do not repeat every 256 bytes, so that a chunk read from the wrong
// offset or in the wrong order changes a digest or a cipher text.
QByteArray patternBytes(qint64 size);
