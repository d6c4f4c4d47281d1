#include "enums/AttachmentUploadTaskState.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {AttachmentUploadTaskState::Active, "Active"},
    {AttachmentUploadTaskState::Paused, "Paused"},
};

constexpr EnumerationTable kTable(kEntries, AttachmentUploadTaskState::Active, "Unexpected value:");

} // namespace

AttachmentUploadTaskState AttachmentUploadTaskState::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString AttachmentUploadTaskState::name() const
{
    return kTable.name(m_value);
}
