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

AttachmentUploadTaskState AttachmentUploadTaskState::fromInt(int intValue)
{
    return Value(kAttachmentUploadTaskStateTable.fromInt(intValue));
}

QString AttachmentUploadTaskState::name() const
{
    return kAttachmentUploadTaskStateTable.name(m_value);
}
