/*
 * Maps the attachment states to their names and generates the conversion functions of
 * AttachmentState from the table. The entries follow a file from the client's checksum through
 * upload and the server's verification to download.
 */
#include "enums/AttachmentState.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kAttachmentStateEntries[] = {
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

// An unknown number is read as Initial, which differs from the state of a default-built
// Attachment, UploadFromClientToServerInProgress. The two further settings shape the log text for
// unknown values.
constexpr EnumerationTable kAttachmentStateTable(kAttachmentStateEntries,
    {.fallback = AttachmentState::Initial,
     .fromIntLogText = "Unexpected intValue:",
     .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(AttachmentState, kAttachmentStateTable)
