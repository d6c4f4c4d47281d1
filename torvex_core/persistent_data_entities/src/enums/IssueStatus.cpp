#include "enums/IssueStatus.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {IssueStatus::Backlog, "Backlog"},
    {IssueStatus::ToDo, "ToDo"},
    {IssueStatus::InProgress, "InProgress"},
    {IssueStatus::ToVerify, "ToVerify"},
    {IssueStatus::Done, "Done"},
    {IssueStatus::Declined, "Declined"},
};

constexpr EnumerationTable kTable(kEntries, IssueStatus::Backlog, "Unexpected value:");

} // namespace

IssueStatus IssueStatus::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

const QList<IssueStatus> &IssueStatus::allValues()
{
    static const QList<IssueStatus> values = kTable.values<IssueStatus>();
    return values;
}

QString IssueStatus::name() const
{
    return kTable.name(m_value);
}
