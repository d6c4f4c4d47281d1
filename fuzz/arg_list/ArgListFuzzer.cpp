/*
 * Parses arbitrary bytes as an ArgList and renders accepted lists as text.
 */
#include "serialization/ArgList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ArgList list;
    if (ArgList::fromByteArray(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &list))
        list.toString();
    return 0;
}
