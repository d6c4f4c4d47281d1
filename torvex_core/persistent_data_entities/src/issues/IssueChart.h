#pragma once

#include "enums/IssueStatus.h"
#include "sets/FlatSet.h"

#include <QHash>

size_t qHash(const IssueStatus &status, size_t seed = 0);

// The answer to an issue query: the matching issues' message ids by status, and the rooms, authors and assignees
// they involve. A status without matching issues has no entry.
class IssueChart
{
public:
    using TextMessageIdsByIssueStatus = QHash<IssueStatus, FlatSet<qint64>>;

    IssueChart() = default;
    IssueChart(const TextMessageIdsByIssueStatus &textMessageIdsByIssueStatus, const FlatSet<qint64> &roomIds,
               const FlatSet<qint64> &userIds, const FlatSet<qint64> &issueAssigneesUserIds);

    const TextMessageIdsByIssueStatus &textMessageIdsByIssueStatus() const { return m_textMessageIdsByIssueStatus; }
    const FlatSet<qint64> &roomIds() const { return m_roomIds; }
    const FlatSet<qint64> &userIds() const { return m_userIds; }
    const FlatSet<qint64> &issueAssigneesUserIds() const { return m_issueAssigneesUserIds; }

    bool operator==(const IssueChart &other) const = default;

private:
    TextMessageIdsByIssueStatus m_textMessageIdsByIssueStatus;
    FlatSet<qint64> m_roomIds;
    FlatSet<qint64> m_userIds;
    FlatSet<qint64> m_issueAssigneesUserIds;
};
