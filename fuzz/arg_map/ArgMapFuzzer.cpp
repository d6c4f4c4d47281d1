/*
 * Parses arbitrary bytes as an ArgMap and serialises the accepted maps again.
 */
#include "serialization/ArgMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ArgMap map;
    if (ArgMap::fromByteArray(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &map))
        map.toByteArray();
    return 0;
}
