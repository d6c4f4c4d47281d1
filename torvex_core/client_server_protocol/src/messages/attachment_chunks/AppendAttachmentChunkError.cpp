/*
 * Ties each outcome of appending a chunk to its printable name in one table, from which the macro
 * on the last line supplies the class's conversion functions.
 */
#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

#include "prime/EnumerationTable.h"

namespace {

// A new enum value needs an entry here: a number outside the table, such as 7, is logged and
// becomes Ok.
constexpr EnumerationEntry kAppendAttachmentChunkErrorEntries[] = {
    {AppendAttachmentChunkError::Ok, "Ok"},
    {AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError, "AttachmentNotFoundByAttachmentIdError"},
    {AppendAttachmentChunkError::WrongAttachmentStateError, "WrongAttachmentStateError"},
    {AppendAttachmentChunkError::WrongChunkOffsetError, "WrongChunkOffsetError"},
    {AppendAttachmentChunkError::ChunkDataTooLongError, "ChunkDataTooLongError"},
    {AppendAttachmentChunkError::FileWriteError, "FileWriteError"},
    {AppendAttachmentChunkError::UnknownError, "UnknownError"},
};

constexpr EnumerationTable kAppendAttachmentChunkErrorTable(kAppendAttachmentChunkErrorEntries,
    {.fallback = AppendAttachmentChunkError::Ok, .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(AppendAttachmentChunkError, kAppendAttachmentChunkErrorTable)
