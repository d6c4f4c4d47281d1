#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QString>

// Reads a byte-form fixture written by tests/data/make_byte_form_fixtures.py; empty when it is missing.
inline QByteArray readByteFormFixture(const char *name)
{
    return readFile(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name));
}

// The bytes a hex text (spaces allowed) stands for, as the byte-form tests write their expectations.
inline QByteArray hexToBytes(const char *text)
{
    return QByteArray::fromHex(text);
}
