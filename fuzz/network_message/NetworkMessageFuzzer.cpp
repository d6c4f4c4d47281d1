#include "core/NetworkMessage.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>

// Every refused input logs a critical line; keep the fuzzer's output to its own findings.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<client_server_protocol::NetworkMessage> message(
        client_server_protocol::NetworkMessage::createFromByteArray(bytes));
    if (message)
        delete message->clone();
    return 0;
}
