/*
 * Hashes an IssueStatus by its number, which lets it key the chart's QHash, and builds a chart
 * from finished parts without checking them against each other.
 */
#include "issues/IssueChart.h"

size_t qHash(const IssueStatus &status, size_t seed)
{
    return qHash(status.toInt(), seed);
}

IssueChart::IssueChart(const TextMessageIdsByIssueStatus &textMessageIdsByIssueStatus, const FlatSet<qint64> &roomIds,
                       const FlatSet<qint64> &userIds, const FlatSet<qint64> &issueAssigneesUserIds)
    : m_textMessageIdsByIssueStatus(textMessageIdsByIssueStatus)
    , m_roomIds(roomIds)
    , m_userIds(userIds)
    , m_issueAssigneesUserIds(issueAssigneesUserIds)
{
}
