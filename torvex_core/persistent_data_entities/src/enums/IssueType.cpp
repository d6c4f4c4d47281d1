#include "enums/IssueType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {IssueType::Task, "Task"},
    {IssueType::Subtask, "Subtask"},
    {IssueType::Bug, "Bug"},
    {IssueType::Epic, "Epic"},
    {IssueType::Story, "Story"},
    {IssueType::FeatureRequest, "FeatureRequest"},
    {IssueType::MergeRequest, "MergeRequest"},
};

constexpr EnumerationTable kTable(kEntries, IssueType::Task, "Unexpected value:");

} // namespace

IssueType IssueType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

const QList<IssueType> &IssueType::allValues()
{
    static const QList<IssueType> values = kTable.values<IssueType>();
    return values;
}

QString IssueType::name() const
{
    return kTable.name(m_value);
}
