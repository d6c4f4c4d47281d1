/*
 * Ties the issue statuses to their texts, with Backlog as the fallback, and offers them as one
 * shared list.
 */
#include "enums/IssueStatus.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kIssueStatusEntries[] = {
    {IssueStatus::Backlog, "Backlog"},
    {IssueStatus::ToDo, "ToDo"},
    {IssueStatus::InProgress, "InProgress"},
    {IssueStatus::ToVerify, "ToVerify"},
    {IssueStatus::Done, "Done"},
    {IssueStatus::Declined, "Declined"},
};

// A stored 6 has no entry and so reads as Backlog, not as a neighbouring status.
constexpr EnumerationTable kIssueStatusTable(kIssueStatusEntries, {.fallback = IssueStatus::Backlog});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(IssueStatus, kIssueStatusTable)

const QList<IssueStatus> &IssueStatus::allValues()
{
    // Built once, on the first call; later calls hand out the same list.
    static const QList<IssueStatus> values = kIssueStatusTable.values<IssueStatus>();
    return values;
}
