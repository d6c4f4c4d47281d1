#include "enums/IssueType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kIssueTypeEntries[] = {
    {IssueType::Task, "Task"},
    {IssueType::Subtask, "Subtask"},
    {IssueType::Bug, "Bug"},
    {IssueType::Epic, "Epic"},
    {IssueType::Story, "Story"},
    {IssueType::FeatureRequest, "FeatureRequest"},
    {IssueType::MergeRequest, "MergeRequest"},
};

constexpr EnumerationTable kIssueTypeTable(kIssueTypeEntries, {.fallback = IssueType::Task});

} // namespace

IssueType IssueType::fromInt(int intValue)
{
    return Value(kIssueTypeTable.fromInt(intValue));
}

const QList<IssueType> &IssueType::allValues()
{
    static const QList<IssueType> values = kIssueTypeTable.values<IssueType>();
    return values;
}

QString IssueType::name() const
{
    return kIssueTypeTable.name(m_value);
}
