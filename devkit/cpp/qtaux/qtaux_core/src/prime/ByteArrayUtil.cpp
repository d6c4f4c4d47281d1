/*
 * Decodes hexadecimal text strictly, stopping at the first bad pair. fromHex() is tryFromHex()
 * plus a log entry that quotes the input, and the output is assigned only after the whole text has
 * passed.
 */
#include "ByteArrayUtil.h"

#include <QDebug>

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool ByteArrayUtil::fromHex(const QByteArray &hexEncoded, QByteArray *out)
{
    if (tryFromHex(hexEncoded, out))
        return true;
    qCritical() << "Wrong hexEncoded arg:" << QString::fromUtf8(hexEncoded);
    return false;
}

bool ByteArrayUtil::tryFromHex(const QByteArray &hexEncoded, QByteArray *out)
{
    // QByteArray::fromHex skips what is not a digit, so the strict check is done here.
    QByteArray bytes(hexEncoded.size() / 2, Qt::Uninitialized);
    // An odd length keeps the loop from running at all; empty text is valid and gives an empty
    // array.
    bool valid = hexEncoded.size() % 2 == 0;
    for (qsizetype i = 0; valid && i < bytes.size(); ++i) {
        const int high = hexDigitValue(hexEncoded[2 * i]);
        const int low = hexDigitValue(hexEncoded[2 * i + 1]);
        valid = high >= 0 && low >= 0;
        // "4f" gives 4 * 16 + 15 = 79. After a bad digit the value is meaningless, but then the
        // whole array is discarded.
        bytes[i] = char(high * 16 + low);
    }
    if (!valid)
        return false;
    *out = bytes;
    return true;
}
