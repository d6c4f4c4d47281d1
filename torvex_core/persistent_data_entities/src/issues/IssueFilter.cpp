/*
 * Decides whether an issue meets a filter and hashes filters so that they can serve as hash keys.
 * matches runs the criteria one after another and stops at the first that fails, so an issue must
 * pass all of them, while within one list a single hit is enough. The hash covers the same members
 * as the defaulted equality, so equal filters hash equally.
 */
#include "issues/IssueFilter.h"

#include "text_messages/TextMessageProperties.h"

#include <QHash>

#include <algorithm>

namespace {

// Goes through the enumerations' numbers, in list order, so that no separate qHash is needed for
// each enumeration class.
template <typename T>
size_t hashOfEnumList(const QList<T> &values, size_t seed)
{
    QList<int> numbers;
    numbers.reserve(values.size());
    for (const T &value : values) {
        numbers.append(value.toInt());
    }
    return qHashRange(numbers.cbegin(), numbers.cend(), seed);
}

// An issue without assignees depends on the flag alone; one with assignees needs at least one of
// them in wanted. With an empty wanted list, only unassigned issues can pass.
bool assigneesPass(const QList<qint64> &assignees, const QList<qint64> &wanted, bool includeWithoutAssignees)
{
    if (assignees.isEmpty()) {
        return includeWithoutAssignees;
    }
    return std::any_of(assignees.cbegin(), assignees.cend(),
                       [&wanted](qint64 assignee) { return wanted.contains(assignee); });
}

} // namespace

IssueFilter::IssueFilter(const QList<qint64> &userIds, const QList<qint64> &roomIds,
                         const QList<qint64> &issueAssigneesUserIds, const QList<IssueType> &issueTypes,
                         const QList<IssueStatus> &issueStatuses,
                         const QList<TextMessagePriority> &textMessagePriorities, bool includeIssuesWithoutAssignees)
    : m_userIds(userIds)
    , m_roomIds(roomIds)
    , m_issueAssigneesUserIds(issueAssigneesUserIds)
    , m_issueTypes(issueTypes)
    , m_issueStatuses(issueStatuses)
    , m_textMessagePriorities(textMessagePriorities)
    , m_includeIssuesWithoutAssignees(includeIssuesWithoutAssignees)
{
}

bool IssueFilter::matches(qint64 userId, qint64 roomId, const TextMessageProperties &properties) const
{
    if (!m_userIds.isEmpty() && !m_userIds.contains(userId)) {
        return false;
    }
    if (!m_roomIds.isEmpty() && !m_roomIds.contains(roomId)) {
        return false;
    }
    // The criterion is skipped only when the flag is off and the list is empty. With list {7} and
    // the flag off, assignees {3, 7} pass and an unassigned issue fails; with the flag on, both
    // pass.
    if ((m_includeIssuesWithoutAssignees || !m_issueAssigneesUserIds.isEmpty())
        && !assigneesPass(properties.m_issueAssignees, m_issueAssigneesUserIds, m_includeIssuesWithoutAssignees)) {
        return false;
    }
    if (!m_issueTypes.isEmpty() && !m_issueTypes.contains(properties.m_issueType)) {
        return false;
    }
    if (!m_issueStatuses.isEmpty() && !m_issueStatuses.contains(properties.m_issueStatus)) {
        return false;
    }
    return m_textMessagePriorities.isEmpty() || m_textMessagePriorities.contains(properties.m_priority);
}

size_t qHash(const IssueFilter &filter, size_t seed)
{
    // Addition ignores which list a part came from, so user ids {4} and room ids {4} contribute
    // alike; equality tells such filters apart.
    return qHashRange(filter.userIds().cbegin(), filter.userIds().cend(), seed)
        + qHashRange(filter.roomIds().cbegin(), filter.roomIds().cend(), seed)
        + qHashRange(filter.issueAssigneesUserIds().cbegin(), filter.issueAssigneesUserIds().cend(), seed)
        + hashOfEnumList(filter.issueTypes(), seed) + hashOfEnumList(filter.issueStatuses(), seed)
        + hashOfEnumList(filter.textMessagePriorities(), seed) + qHash(filter.includeIssuesWithoutAssignees(), seed);
}
