#pragma once

#include "enums/IssueStatus.h"
#include "enums/IssueType.h"
#include "enums/TextMessagePriority.h"

#include <QList>
#include <QtGlobal>

class TextMessageProperties;

// The criteria of an issue query. An empty list criterion is ignored; the lists keep the order and repeats they
// were given, and equality compares them as sequences (the storage caches charts keyed by filter).
class IssueFilter
{
public:
    IssueFilter() = default;
    IssueFilter(const QList<qint64> &userIds, const QList<qint64> &roomIds, const QList<qint64> &issueAssigneesUserIds,
                const QList<IssueType> &issueTypes, const QList<IssueStatus> &issueStatuses,
                const QList<TextMessagePriority> &textMessagePriorities, bool includeIssuesWithoutAssignees);

    const QList<qint64> &userIds() const { return m_userIds; }
    const QList<qint64> &roomIds() const { return m_roomIds; }
    const QList<qint64> &issueAssigneesUserIds() const { return m_issueAssigneesUserIds; }
    const QList<IssueType> &issueTypes() const { return m_issueTypes; }
    const QList<IssueStatus> &issueStatuses() const { return m_issueStatuses; }
    const QList<TextMessagePriority> &textMessagePriorities() const { return m_textMessagePriorities; }
    bool includeIssuesWithoutAssignees() const { return m_includeIssuesWithoutAssignees; }

    bool matches(qint64 userId, qint64 roomId, const TextMessageProperties &properties) const;

    bool operator==(const IssueFilter &other) const = default;

private:
    QList<qint64> m_userIds;
    QList<qint64> m_roomIds;
    QList<qint64> m_issueAssigneesUserIds;
    QList<IssueType> m_issueTypes;
    QList<IssueStatus> m_issueStatuses;
    QList<TextMessagePriority> m_textMessagePriorities;
    bool m_includeIssuesWithoutAssignees = false;
};

size_t qHash(const IssueFilter &filter, size_t seed = 0);
