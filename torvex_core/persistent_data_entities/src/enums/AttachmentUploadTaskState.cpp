/*
 * Lists the two upload task states with their texts and makes Active the fallback, so a stored 0,
 * which has no entry, reads as Active.
 */
#include "enums/AttachmentUploadTaskState.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kAttachmentUploadTaskStateEntries[] = {
    {AttachmentUploadTaskState::Active, "Active"},
    {AttachmentUploadTaskState::Paused, "Paused"},
};

constexpr EnumerationTable kAttachmentUploadTaskStateTable(kAttachmentUploadTaskStateEntries,
    {.fallback = AttachmentUploadTaskState::Active});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(AttachmentUploadTaskState, kAttachmentUploadTaskStateTable)
