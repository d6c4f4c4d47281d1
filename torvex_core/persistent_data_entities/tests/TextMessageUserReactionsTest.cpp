/*
 * Exercises the grouping, ordering, storing and reading of the reactions to a text message.
 * Scenario cases apply setUserReaction steps in order, compare the groups and then send the object
 * through toByteArray and fromByteArray. The reading and damaged cases start from ArgList bytes
 * built item by item, which reach states the scenarios do not, such as two groups of one text.
 * Group comparisons turn both sides into text with describe, the actual side passing through
 * groupsOf first, so order counts as much as content.
 */
#include "text_messages/TextMessageUserReactions.h"

#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <vector>

namespace {

struct Step
{
    qint64 userId;
    QString text;
    qint64 nowUtcMillis;
};

// A group as (user id, time) pairs under the group's text.
struct ExpectedGroup
{
    QString text;
    std::vector<std::pair<qint64, qint64>> reactions;
};

// The text comes from a group's first reaction, so an empty group yields a null text and no pairs.
std::vector<ExpectedGroup> groupsOf(const TextMessageUserReactions &reactions)
{
    std::vector<ExpectedGroup> result;
    for (const TextMessageUserReactions::ReactionGroup &group : reactions.reactionGroups()) {
        ExpectedGroup expected;
        for (const TextMessageUserReaction &reaction : group) {
            if (expected.reactions.empty())
                expected.text = reaction.reactionUnicodeText();
            // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile
            // in a function that returns a vector.
            EXPECT_EQ(reaction.reactionUnicodeText(), expected.text) << "a group holds one text only";
            expected.reactions.emplace_back(reaction.userId(), reaction.createdUtcMillis());
        }
        result.push_back(expected);
    }
    return result;
}

// Two groups come out as "[x: 3@100 2@200][y: 7@102]", an empty group without text as "[:]" and no
// groups as an empty string. A failed comparison therefore prints readable groups.
std::string describe(const std::vector<ExpectedGroup> &groups)
{
    std::string text;
    for (const ExpectedGroup &group : groups) {
        text += "[" + group.text.toStdString() + ":";
        for (const auto &[userId, time] : group.reactions)
            text += " " + std::to_string(userId) + "@" + std::to_string(time);
        text += "]";
    }
    return text;
}

struct ScenarioCase
{
    const char *name;
    std::vector<Step> steps;
    std::vector<ExpectedGroup> expected;
};

class ReactionScenarioTest : public testing::TestWithParam<ScenarioCase>
{
};

TEST_P(ReactionScenarioTest, GroupsAfterTheStepsAreAsExpectedAndSurviveTheByteForm)
{
    // Created before the first step, so that the zero count at the end covers the steps as well as
    // the round trip.
    LogCapture log;
    TextMessageUserReactions reactions;
    for (const Step &step : GetParam().steps)
        reactions.setUserReaction(step.userId, step.text, step.nowUtcMillis);

    EXPECT_EQ(describe(groupsOf(reactions)), describe(GetParam().expected));
    EXPECT_EQ(TextMessageUserReactions::fromByteArray(reactions.toByteArray()), reactions);
    EXPECT_EQ(log.count(), 0);
}

// Each emoji lies outside the basic plane and takes two UTF-16 units, so the cases also cover
// texts longer than one QChar.
const QString A = QStringLiteral("👍");
const QString B = QStringLiteral("🎉");

// Larger groups come first; with equal sizes the group of the earlier reaction leads, as "a" at
// 100 before "A" at 101. Inside a group times ascend, but a newcomer with an equal time goes
// ahead: 6 at 100 lands before 5 at 100. In the last case A holds 5 and 6 and B holds 7 until user
// 6 moves to B; A then has one reaction and B two, so B leads. rowName supplies the parameter
// names, which gtest needs to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ReactionScenarioTest,
    testing::Values(
        ScenarioCase{"FirstReactionMakesOneGroup", {{5, A, 100}}, {{A, {{5, 100}}}}},
        ScenarioCase{"SameTextAgainWithdrawsAndDropsTheEmptyGroup", {{5, A, 100}, {5, A, 101}}, {}},
        ScenarioCase{"SameTextAgainKeepsOtherUsersGroup", {{5, A, 100}, {6, A, 101}, {5, A, 102}}, {{A, {{6, 101}}}}},
        ScenarioCase{"OtherTextMovesTheUserWithTheNewTime", {{5, A, 100}, {5, B, 200}}, {{B, {{5, 200}}}}},
        ScenarioCase{"LargerGroupComesFirst",
                     {{5, A, 100}, {6, B, 101}, {7, B, 102}},
                     {{B, {{6, 101}, {7, 102}}}, {A, {{5, 100}}}}},
        ScenarioCase{"ReactionAMillisecondLaterGoesAfter", {{5, A, 100}, {6, A, 101}}, {{A, {{5, 100}, {6, 101}}}}},
        ScenarioCase{"ReactionInTheSameMillisecondGoesAhead", {{5, A, 100}, {6, A, 100}}, {{A, {{6, 100}, {5, 100}}}}},
        ScenarioCase{"NegativeUserIdChangesNothing", {{5, A, 100}, {-1, A, 101}, {-1, QString(), 102}}, {{A, {{5, 100}}}}},
        ScenarioCase{"EmptyTextForUserWithoutReactionChangesNothing", {{5, A, 100}, {6, QString(), 101}}, {{A, {{5, 100}}}}},
        ScenarioCase{"EmptyTextWithdraws", {{5, A, 100}, {6, A, 101}, {5, QStringLiteral(""), 102}}, {{A, {{6, 101}}}}},
        ScenarioCase{"NullTextWithdraws", {{5, A, 100}, {5, QString(), 101}}, {}},
        ScenarioCase{"TextsAreComparedCaseSensitively",
                     {{5, QStringLiteral("a"), 100}, {6, QStringLiteral("A"), 101}},
                     {{QStringLiteral("a"), {{5, 100}}}, {QStringLiteral("A"), {{6, 101}}}}},
        ScenarioCase{"UserLeavingShrinksGroupBelowAnother",
                     {{5, A, 100}, {6, A, 101}, {7, B, 102}, {6, B, 103}},
                     {{B, {{7, 102}, {6, 103}}}, {A, {{5, 100}}}}}),
    rowName<ScenarioCase>);

// The exact stamp cannot be known, so it is bounded by two clock readings. Both bounds are
// inclusive because all three readings may fall in the same millisecond.
TEST(ReactionClockTest, WithoutAGivenTimeTheCurrentTimeIsTaken)
{
    TextMessageUserReactions reactions;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    reactions.setUserReaction(5, A);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    // ASSERT stops the test here, since first() on an empty list is not allowed.
    ASSERT_EQ(reactions.reactionGroups().size(), 1);
    const qint64 stamped = reactions.reactionGroups().first().first().createdUtcMillis();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);
}

// An object without groups is stored as no bytes at all, not as an ArgList with a count of 0.
// Reading must accept that form quietly instead of logging it as damaged.
TEST(ReactionByteFormTest, NoGroupsIsZeroBytesBothWaysWithoutLog)
{
    LogCapture log;
    EXPECT_TRUE(TextMessageUserReactions().toByteArray().isEmpty());
    EXPECT_TRUE(TextMessageUserReactions::fromByteArray(QByteArray()).reactionGroups().isEmpty());
    EXPECT_EQ(log.count(), 0);
}

TEST(ReactionByteFormTest, WrittenFormStoresTheTextOncePerGroupThenUserAndTimePairs)
{
    TextMessageUserReactions reactions;
    reactions.setUserReaction(5, A, 100);
    reactions.setUserReaction(6, A, 101);
    reactions.setUserReaction(7, B, 102);
    const QByteArray expected = argListBytes([](ArgList &l) {
        // The layout is the group count, then for each group its text, its reaction count and its
        // pairs of user id and time. Counts are 32-bit and ids and times 64-bit; the whole byte
        // array is compared, so changing an item's type or order breaks this test. The group of A
        // is written first because it has two reactions against one.
        l.addInt32(2);
        l.addString(A);
        l.addInt32(2);
        l.addInt64(5);
        l.addInt64(100);
        l.addInt64(6);
        l.addInt64(101);
        l.addString(B);
        l.addInt32(1);
        l.addInt64(7);
        l.addInt64(102);
    });
    EXPECT_EQ(reactions.toByteArray().toHex(), expected.toHex());
}

struct ReactionsReadCase
{
    const char *name;
    QByteArray bytes;
    std::vector<ExpectedGroup> expected;
};

class ReactionReadTest : public testing::TestWithParam<ReactionsReadCase>
{
};

TEST_P(ReactionReadTest, StoredBytesAreReadAsTheyAreWithoutLog)
{
    LogCapture log;
    EXPECT_EQ(describe(groupsOf(TextMessageUserReactions::fromByteArray(GetParam().bytes))),
              describe(GetParam().expected));
    EXPECT_EQ(log.count(), 0);
}

// Reading drops reactions with a negative user id and orders times inside a group, but otherwise
// leaves the stored groups alone.
INSTANTIATE_TEST_SUITE_P(
    Reading, ReactionReadTest,
    testing::Values(
        ReactionsReadCase{"NegativeUserIdIsDropped",
                 argListBytes([](ArgList &l) {
                     l.addInt32(1);
                     l.addString(QStringLiteral("x"));
                     // The stored count includes the reaction that gets dropped, so both pairs
                     // have to be consumed to stay in step with the items that follow.
                     l.addInt32(2);
                     l.addInt64(-2);
                     l.addInt64(100);
                     l.addInt64(4);
                     l.addInt64(101);
                 }),
                 {{QStringLiteral("x"), {{4, 101}}}}},
        ReactionsReadCase{"DecreasingTimesAreReadIncreasing",
                 argListBytes([](ArgList &l) {
                     l.addInt32(1);
                     l.addString(QStringLiteral("x"));
                     l.addInt32(3);
                     l.addInt64(1);
                     l.addInt64(300);
                     l.addInt64(2);
                     l.addInt64(200);
                     l.addInt64(3);
                     l.addInt64(100);
                 }),
                 {{QStringLiteral("x"), {{3, 100}, {2, 200}, {1, 300}}}}},
        ReactionsReadCase{"GroupsOfEqualTextAndSmallerFirstAreKept",
                 argListBytes([](ArgList &l) {
                     // Neither equal texts are merged nor the larger group moved ahead, and user 1
                     // keeps a reaction in both groups, which setUserReaction would have moved
                     // instead.
                     l.addInt32(2);
                     l.addString(QStringLiteral("x"));
                     l.addInt32(1);
                     l.addInt64(1);
                     l.addInt64(100);
                     l.addString(QStringLiteral("x"));
                     l.addInt32(2);
                     l.addInt64(1);
                     l.addInt64(200);
                     l.addInt64(2);
                     l.addInt64(300);
                 }),
                 {{QStringLiteral("x"), {{1, 100}}}, {QStringLiteral("x"), {{1, 200}, {2, 300}}}}},
        ReactionsReadCase{"ZeroOrNegativeGroupCountGivesNoGroups",
                 argListBytes([](ArgList &l) {
                     // A count of -3 is not an error: it gives no groups, and the string behind it
                     // is left unread without a log entry.
                     l.addInt32(-3);
                     l.addString(QStringLiteral("ignored"));
                 }),
                 {}},
        ReactionsReadCase{"ItemsAfterTheLastGroupAreIgnored",
                 argListBytes([](ArgList &l) {
                     l.addInt32(1);
                     l.addString(QStringLiteral("x"));
                     l.addInt32(1);
                     l.addInt64(1);
                     l.addInt64(100);
                     // The one counted group ends at index 4, so this item at index 5 is beyond
                     // what the count asks for.
                     l.addString(QStringLiteral("trailing"));
                 }),
                 {{QStringLiteral("x"), {{1, 100}}}}}),
    rowName<ReactionsReadCase>);

TEST(ReactionReadTest, EmptiedOrEmptyGroupsStayUntilTheNextChange)
{
    const QByteArray bytes = argListBytes([](ArgList &l) {
        l.addInt32(2);
        l.addString(QStringLiteral("x"));
        l.addInt32(1);
        // The only reaction of "x" is dropped for its negative id, while "y" is stored with no
        // reactions; both groups still count.
        l.addInt64(-2);
        l.addInt64(100);
        l.addString(QStringLiteral("y"));
        l.addInt32(0);
    });
    LogCapture log;
    TextMessageUserReactions reactions = TextMessageUserReactions::fromByteArray(bytes);
    ASSERT_EQ(reactions.reactionGroups().size(), 2);
    EXPECT_TRUE(reactions.reactionGroups().at(0).isEmpty());
    EXPECT_TRUE(reactions.reactionGroups().at(1).isEmpty());

    // With no reaction left to supply a text, both groups are written with a null string, so "x"
    // and "y" do not survive a second write.
    const QByteArray written = argListBytes([](ArgList &l) {
        l.addInt32(2);
        l.addString(QString());
        l.addInt32(0);
        l.addString(QString());
        l.addInt32(0);
    });
    EXPECT_EQ(reactions.toByteArray().toHex(), written.toHex());

    // An empty group never takes a new reaction, even of its former text.
    reactions.setUserReaction(9, QStringLiteral("x"), 500);
    // The change removes both empty groups, "y" included, and puts the reaction into a new one.
    EXPECT_EQ(describe(groupsOf(reactions)), describe({{QStringLiteral("x"), {{9, 500}}}}));
    EXPECT_EQ(log.count(), 0);
}

struct ReactionsDamagedCase
{
    const char *name;
    QByteArray bytes;
    const char *logText;
};

class ReactionDamagedReadTest : public testing::TestWithParam<ReactionsDamagedCase>
{
};

TEST_P(ReactionDamagedReadTest, GivesNoGroupsAndOneCriticalEntryWithTheReaderError)
{
    LogCapture log;
    EXPECT_TRUE(TextMessageUserReactions::fromByteArray(GetParam().bytes).reactionGroups().isEmpty());
    // Comparing the whole list demands exactly one entry with this text; the count below then
    // requires that its level is critical.
    EXPECT_EQ(log.texts(), QStringList{QString::fromUtf8(GetParam().logText)});
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

// The index in a message is the zero-based position of the item that could not be read. Items keep
// their type: a 64-bit 1 is not accepted as a 32-bit group count.
INSTANTIATE_TEST_SUITE_P(
    Damaged, ReactionDamagedReadTest,
    testing::Values(ReactionsDamagedCase{"NoArgList", QByteArray::fromHex("17"), "Cannot create ArgList from QByteArray"},
                    ReactionsDamagedCase{"GroupCountOfAnotherType",
                                argListBytes([](ArgList &l) { l.addInt64(1); }), "Cannot read qint32 by index 0"},
                    // The complete first group is discarded too.
                    ReactionsDamagedCase{"CutOffInsideTheSecondGroup",
                                argListBytes([](ArgList &l) {
                                    // The first group fills indexes 1 to 4, "y" and its count 5
                                    // and 6, and the ids and time present 7 to 9. The time of user
                                    // 3 is due at index 10, where the items end.
                                    l.addInt32(2);
                                    l.addString(QStringLiteral("x"));
                                    l.addInt32(1);
                                    l.addInt64(1);
                                    l.addInt64(100);
                                    l.addString(QStringLiteral("y"));
                                    l.addInt32(2);
                                    l.addInt64(2);
                                    l.addInt64(200);
                                    l.addInt64(3);
                                }),
                                "Cannot read qint64 by index 10"},
                    ReactionsDamagedCase{"HugeCountsWithoutItems",
                                argListBytes([](ArgList &l) {
                                    // Both counts are the largest qint32. Reading has to fail at
                                    // the first missing user id, index 3, so memory must not be
                                    // reserved on the strength of a count alone.
                                    l.addInt32(2147483647);
                                    l.addString(QStringLiteral("x"));
                                    l.addInt32(2147483647);
                                }),
                                "Cannot read qint64 by index 3"}),
    rowName<ReactionsDamagedCase>);

// A null text or a negative user id makes a reaction null, and null reactions are equal whatever
// their other fields hold.
TEST(ReactionEqualityTest, NullReactionsAreEqualOnlyToEachOther)
{
    EXPECT_EQ(TextMessageUserReaction(), TextMessageUserReaction(QString(), 5, 100));
    EXPECT_EQ(TextMessageUserReaction(), TextMessageUserReaction(QStringLiteral("x"), -1, 100));
    // An empty text that is not null still makes a proper reaction here, although setUserReaction
    // takes such a text as a withdrawal.
    EXPECT_NE(TextMessageUserReaction(), TextMessageUserReaction(QStringLiteral(""), 5, 100));
    EXPECT_FALSE(TextMessageUserReaction(QStringLiteral(""), 5, 100).isNull());
    EXPECT_NE(TextMessageUserReaction(QStringLiteral("x"), 5, 100), TextMessageUserReaction(QStringLiteral("X"), 5, 100));
    EXPECT_NE(TextMessageUserReaction(QStringLiteral("x"), 5, 100), TextMessageUserReaction(QStringLiteral("x"), 5, 101));
}

} // namespace
