/*
 * Ties each download task state to its name and generates the class's conversion functions from
 * that table.
 */
#include "enums/AttachmentDownloadTaskState.h"

#include "prime/EnumerationTable.h"

namespace {

// A state added to the enum needs an entry here, or it counts as unknown.
constexpr EnumerationEntry kAttachmentDownloadTaskStateEntries[] = {
    {AttachmentDownloadTaskState::Active, "Active"},
    {AttachmentDownloadTaskState::Paused, "Paused"},
    {AttachmentDownloadTaskState::Completed, "Completed"},
};

constexpr EnumerationTable kAttachmentDownloadTaskStateTable(kAttachmentDownloadTaskStateEntries,
    {.fallback = AttachmentDownloadTaskState::Active});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(AttachmentDownloadTaskState, kAttachmentDownloadTaskStateTable)
