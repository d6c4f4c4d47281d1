/*
 * Checks which issues an IssueFilter lets through and that the filter works as a QHash key for
 * cached charts. In the match table each row gives a filter, the user and room ids and the issue's
 * properties, and matches() must return the row's answer. An empty list leaves its criterion open,
 * while a filled one requires the issue's value to be in it. Assignees are special, because a flag
 * decides about issues that have none.
 */
#include "issues/IssueChart.h"
#include "issues/IssueFilter.h"

#include "text_messages/TextMessageProperties.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// The defaults let a row spell out just the property it is about. Author and room are not part of
// the properties; they reach matches() as separate arguments.
TextMessageProperties issueOf(const QList<qint64> &assignees, IssueStatus status = IssueStatus::Backlog,
                              IssueType type = IssueType::Task, TextMessagePriority priority = TextMessagePriority::Normal)
{
    TextMessageProperties properties;
    properties.m_issueAssignees = assignees;
    properties.m_issueStatus = status;
    properties.m_issueType = type;
    properties.m_priority = priority;
    return properties;
}

// Leaves the other lists empty, so the result depends on the assignee list and the flag alone.
IssueFilter assigneeFilter(const QList<qint64> &assignees, bool includeWithoutAssignees)
{
    return IssueFilter({}, {}, assignees, {}, {}, {}, includeWithoutAssignees);
}

struct MatchCase
{
    const char *name;
    IssueFilter filter;
    // Compared with the filter's first list, the authors; roomId is compared with the second.
    qint64 userId;
    qint64 roomId;
    TextMessageProperties properties;
    bool expected;
};

class IssueFilterMatchTest : public testing::TestWithParam<MatchCase>
{
};

TEST_P(IssueFilterMatchTest, Matches)
{
    const MatchCase &row = GetParam();
    EXPECT_EQ(row.filter.matches(row.userId, row.roomId, row.properties), row.expected);
}

// The assignee rows cover the combinations of list and flag. The flag alone admits just unassigned
// issues; {7} alone needs 7 among the assignees, so {7, 8} passes and an unassigned issue fails;
// {7} with the flag admits both kinds but still refuses {9}. With neither, assignees do not
// matter, as the first row shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, IssueFilterMatchTest,
    testing::Values(
        MatchCase{"EmptyFilterMatchesEveryIssue", IssueFilter(), 1, 2, issueOf({5}), true},
        MatchCase{"FlagOnlyUnassignedMatches", assigneeFilter({}, true), 1, 2, issueOf({}), true},
        MatchCase{"FlagOnlyAssignedFails", assigneeFilter({}, true), 1, 2, issueOf({7}), false},
        MatchCase{"AssigneeAmongSeveralMatches", assigneeFilter({7}, false), 1, 2, issueOf({7, 8}), true},
        MatchCase{"AssigneesWithoutFlagUnassignedFails", assigneeFilter({7}, false), 1, 2, issueOf({}), false},
        MatchCase{"AssigneesWithFlagUnassignedMatches", assigneeFilter({7}, true), 1, 2, issueOf({}), true},
        MatchCase{"AssigneesWithFlagOtherAssigneeFails", assigneeFilter({7}, true), 1, 2, issueOf({9}), false},
        MatchCase{"AuthorListed", IssueFilter({3, 1}, {}, {}, {}, {}, {}, false), 1, 2, issueOf({}), true},
        MatchCase{"AuthorNotListed", IssueFilter({3}, {}, {}, {}, {}, {}, false), 1, 2, issueOf({}), false},
        MatchCase{"RoomNotListed", IssueFilter({}, {4}, {}, {}, {}, {}, false), 1, 2, issueOf({}), false},
        MatchCase{"StatusNotListed",
                  IssueFilter({}, {}, {}, {}, {IssueStatus::Backlog, IssueStatus::Done}, {}, false), 1, 2,
                  issueOf({}, IssueStatus::Declined), false},
        MatchCase{"StatusListed", IssueFilter({}, {}, {}, {}, {IssueStatus::Backlog, IssueStatus::Done}, {}, false),
                  1, 2, issueOf({}, IssueStatus::Done), true},
        MatchCase{"TypeNotListed", IssueFilter({}, {}, {}, {IssueType::Subtask}, {}, {}, false), 1, 2,
                  issueOf({}, IssueStatus::Backlog, IssueType::Task), false},
        MatchCase{"PriorityNotListed", IssueFilter({}, {}, {}, {}, {}, {TextMessagePriority::High}, false), 1, 2,
                  issueOf({}), false},
        MatchCase{"PriorityListed", IssueFilter({}, {}, {}, {}, {}, {TextMessagePriority::High}, false), 1, 2,
                  issueOf({}, IssueStatus::Backlog, IssueType::Task, TextMessagePriority::High), true}),
    rowName<MatchCase>);

TEST(IssueFilterTest, EqualityComparesListsAsSequences)
{
    const IssueFilter filter({1}, {2, 3}, {4}, {IssueType::Task}, {IssueStatus::Done}, {TextMessagePriority::High}, true);
    const IssueFilter same({1}, {2, 3}, {4}, {IssueType::Task}, {IssueStatus::Done}, {TextMessagePriority::High}, true);
    EXPECT_EQ(filter, same);
    // QHash finds a key by its hash first, so equal filters must hash alike under the same seed or
    // a cached entry would be missed.
    EXPECT_EQ(qHash(filter, 17), qHash(same, 17));
    // {3, 2} lists the same rooms as {2, 3} yet makes a different filter, so callers that want one
    // cache entry must pass lists in a stable order.
    EXPECT_NE(filter, IssueFilter({1}, {3, 2}, {4}, {IssueType::Task}, {IssueStatus::Done},
                                  {TextMessagePriority::High}, true));
    EXPECT_NE(filter, IssueFilter({1}, {2, 3}, {4}, {IssueType::Task}, {IssueStatus::Done},
                                  {TextMessagePriority::High}, false));
}

TEST(IssueFilterTest, ChartsAreCachedByFilter)
{
    QHash<IssueFilter, IssueChart> cache;
    const IssueChart chart({{IssueStatus::Done, FlatSet<qint64>(QList<qint64>{5})}},
                           FlatSet<qint64>(QList<qint64>{2}), FlatSet<qint64>(QList<qint64>{1}), FlatSet<qint64>());
    // The key is a temporary; the lookup below builds its own equal filter, so it can hit through
    // equality and hash, not through object identity.
    cache.insert(assigneeFilter({7}, true), chart);
    // value() returns a default-constructed chart for a missing key, so a missed lookup would show
    // up here as an inequality.
    EXPECT_EQ(cache.value(assigneeFilter({7}, true)), chart);
    // Differs from the stored key in the flag alone, which must be enough to miss.
    EXPECT_FALSE(cache.contains(assigneeFilter({7}, false)));
    EXPECT_EQ(chart.textMessageIdsByIssueStatus().value(IssueStatus::Done).values(), (QList<qint64>{5}));
    EXPECT_TRUE(IssueChart().textMessageIdsByIssueStatus().isEmpty());
}

} // namespace
