/*
 * Parses the input as a tokens reply and formats the result, whether or not the bytes made sense.
 */
#include "impl/PushTokensReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto reply = push_notification_sender_impl::PushTokensReply::fromJson(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    reply.toString();
    return 0;
}
