#include "enums/AttachmentDownloadTaskState.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {AttachmentDownloadTaskState::Active, "Active"},
    {AttachmentDownloadTaskState::Paused, "Paused"},
    {AttachmentDownloadTaskState::Completed, "Completed"},
};

constexpr EnumerationTable kTable(kEntries, AttachmentDownloadTaskState::Active, "Unexpected value:");

} // namespace

AttachmentDownloadTaskState AttachmentDownloadTaskState::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString AttachmentDownloadTaskState::name() const
{
    return kTable.name(m_value);
}
