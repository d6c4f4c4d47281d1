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

constexpr EnumerationTable kIssueStatusTable(kIssueStatusEntries, {.fallback = IssueStatus::Backlog});

} // namespace

IssueStatus IssueStatus::fromInt(int intValue)
{
    return Value(kIssueStatusTable.fromInt(intValue));
}

const QList<IssueStatus> &IssueStatus::allValues()
{
    static const QList<IssueStatus> values = kIssueStatusTable.values<IssueStatus>();
    return values;
}

QString IssueStatus::name() const
{
    return kIssueStatusTable.name(m_value);
}
