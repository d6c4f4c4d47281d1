#pragma once

#include "attachments/Attachment.h"
#include "impl/ListByteBudget.h"
#include "serialization/ItemCodec.h"
#include "sets/AttachmentSet.h"

#include <QByteArray>

namespace client_server_protocol {

// The byte forms of an attachment and of a set of them inside messages. Readers return false, after one
// critical log line, and leave the target untouched when the bytes do not fit.
class AttachmentSerializer
{
public:
    // Zero bytes for the null attachment.
    static QByteArray toByteArray(const Attachment &attachment);
    // Zero bytes give the null attachment.
    static bool fromByteArray(const QByteArray &bytes, Attachment *attachment);

    // The longest leading run of attachments, in ascending id order, whose list form is at most byteBudget
    // bytes; *writtenCount, when given, is the number written.
    static QByteArray toByteArray(const AttachmentSet &attachments, int byteBudget = ListByteBudget::Default,
                                  int *writtenCount = nullptr);
    static bool fromByteArray(const QByteArray &bytes, AttachmentSet *attachments);
};

} // namespace client_server_protocol

// An attachment as a ByteArray item of its byte form; bytes that do not fit fail the read.
template <>
struct ItemCodec<Attachment> : SerializedItemCodec<Attachment, client_server_protocol::AttachmentSerializer>
{
};
