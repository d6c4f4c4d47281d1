#include "serialization/DataFrame.h"

// The reader logs every piece of garbage it skips; printing those would only slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

// A small maximum lets the fuzzer reach complete frames quickly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray buffer(reinterpret_cast<const char *>(data), qsizetype(size));
    while (!DataFrame::readFrom(&buffer, 1024).isNull()) {
    }
    return 0;
}
