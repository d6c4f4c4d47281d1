#include "enums/AttachmentDownloadTaskState.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kAttachmentDownloadTaskStateEntries[] = {
    {AttachmentDownloadTaskState::Active, "Active"},
    {AttachmentDownloadTaskState::Paused, "Paused"},
    {AttachmentDownloadTaskState::Completed, "Completed"},
};

constexpr EnumerationTable kAttachmentDownloadTaskStateTable(kAttachmentDownloadTaskStateEntries,
    {.fallback = AttachmentDownloadTaskState::Active});

} // namespace

AttachmentDownloadTaskState AttachmentDownloadTaskState::fromInt(int intValue)
{
    return Value(kAttachmentDownloadTaskStateTable.fromInt(intValue));
}

QString AttachmentDownloadTaskState::name() const
{
    return kAttachmentDownloadTaskStateTable.name(m_value);
}
