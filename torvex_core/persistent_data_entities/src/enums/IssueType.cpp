/*
 * Ties the issue types to their texts, with Task as the fallback, and offers them as one shared
 * list.
 */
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

// The listed numbers run from 1 to 7 without a gap, so 0 and 8 both read as Task.
constexpr EnumerationTable kIssueTypeTable(kIssueTypeEntries, {.fallback = IssueType::Task});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(IssueType, kIssueTypeTable)

const QList<IssueType> &IssueType::allValues()
{
    // The static list outlives the call, which is what allows returning a reference.
    static const QList<IssueType> values = kIssueTypeTable.values<IssueType>();
    return values;
}
