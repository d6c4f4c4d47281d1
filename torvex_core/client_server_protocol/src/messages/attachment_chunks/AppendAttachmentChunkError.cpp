#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;
using persistent_data_entities_impl::UnknownNameLogStyle;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {AppendAttachmentChunkError::Ok, "Ok"},
    {AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError, "AttachmentNotFoundByAttachmentIdError"},
    {AppendAttachmentChunkError::WrongAttachmentStateError, "WrongAttachmentStateError"},
    {AppendAttachmentChunkError::WrongChunkOffsetError, "WrongChunkOffsetError"},
    {AppendAttachmentChunkError::ChunkDataTooLongError, "ChunkDataTooLongError"},
    {AppendAttachmentChunkError::FileWriteError, "FileWriteError"},
    {AppendAttachmentChunkError::UnknownError, "UnknownError"},
};

constexpr EnumerationTable kTable(kEntries, AppendAttachmentChunkError::Ok, "Unexpected value:",
                                  UnknownNameLogStyle::PlainNumber);

} // namespace

AppendAttachmentChunkError AppendAttachmentChunkError::fromInt(int value)
{
    return AppendAttachmentChunkError(qint8(kTable.fromInt(value)));
}

QString AppendAttachmentChunkError::name() const
{
    return kTable.name(m_value);
}
