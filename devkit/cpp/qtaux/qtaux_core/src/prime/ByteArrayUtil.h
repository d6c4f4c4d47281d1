#pragma once

#include <QByteArray>

class ByteArrayUtil
{
public:
    ByteArrayUtil() = delete;

    // Hexadecimal text (either case, two digits per byte) to bytes. Odd length or a character that is no
    // hexadecimal digit logs a Critical entry and returns false with *out unchanged.
    static bool fromHex(const QByteArray &hexEncoded, QByteArray *out);
    // The same without the log entry, for credentials: their text must never reach a log.
    static bool tryFromHex(const QByteArray &hexEncoded, QByteArray *out);
};
