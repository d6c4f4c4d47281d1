#pragma once

#include <QByteArrayView>

// The byte form of an ArgList checked without building the list, for a reader on a hot path that then
// walks the first items of the checked bytes itself. Shares the one checker with ArgList::fromByteArray.
class ArgListByteForm
{
public:
    // True exactly when ArgList::fromByteArray accepts the bytes.
    static bool isValid(QByteArrayView bytes);
};
