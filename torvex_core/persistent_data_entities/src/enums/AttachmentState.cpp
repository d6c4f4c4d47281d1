#include "enums/AttachmentState.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;
using persistent_data_entities_impl::UnknownNameLogStyle;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {AttachmentState::Initial, "Initial"},
    {AttachmentState::ChecksumCalculationOnClientSideInProgress, "ChecksumCalculationOnClientSideInProgress"},
    {AttachmentState::ChecksumCalculationOnClientSideFailed, "ChecksumCalculationOnClientSideFailed"},
    {AttachmentState::UploadFromClientToServerInProgress, "UploadFromClientToServerInProgress"},
    {AttachmentState::UploadFromClientToServerFailed, "UploadFromClientToServerFailed"},
    {AttachmentState::ChecksumVerificationOnServerSideInProgress, "ChecksumVerificationOnServerSideInProgress"},
    {AttachmentState::ChecksumVerificationOnServerSideMismatch, "ChecksumVerificationOnServerSideMismatch"},
    {AttachmentState::ChecksumVerificationOnServerSideFailed, "ChecksumVerificationOnServerSideFailed"},
    {AttachmentState::ReadyForDownloadFromServerToClient, "ReadyForDownloadFromServerToClient"},
};

constexpr EnumerationTable kTable(kEntries, AttachmentState::Initial, "Unexpected intValue:", UnknownNameLogStyle::PlainNumber);

} // namespace

AttachmentState AttachmentState::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString AttachmentState::name() const
{
    return kTable.name(m_value);
}
