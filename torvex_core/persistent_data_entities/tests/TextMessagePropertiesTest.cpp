#include "text_messages/TextMessageProperties.h"

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TextMessageProperties nonDefaultProperties()
{
    TextMessageProperties p;
    p.m_priority = TextMessagePriority::Blocker;
    p.m_lastEditedUtcMillis = 1700000000123;
    p.m_textMessageReadTimestamps.insert(7, 70);
    p.m_textMessageReadTimestamps.insert(3, 30);
    p.m_issueType = IssueType::MergeRequest;
    p.m_issueStatus = IssueStatus::Declined;
    p.m_issueAssignees = {9, 4, 9};
    p.m_dateTimeDuration = DateTimeDuration(1700000000000, 3600000);
    p.m_repliedToTextMessageId = 42;
    p.m_userReactions.setUserReaction(5, QStringLiteral("👍"), 100);
    return p;
}

TEST(TextMessagePropertiesWriteTest, DefaultsHoldNineKeysWithEmptyReadersAndMeetingTime)
{
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(TextMessageProperties().toByteArray(), &map));
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(TextMessageProperties().toByteArray(), &list));
    EXPECT_EQ(list.count(), 2 * 9);
    QByteArray bytes("unset");
    EXPECT_TRUE(map.getByteArray(3, &bytes));
    EXPECT_TRUE(bytes.isEmpty());
    bytes = "unset";
    EXPECT_TRUE(map.getByteArray(7, &bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(map.int8Value(1, -1), 3);
    EXPECT_EQ(map.int8Value(4, -1), 1);
    EXPECT_EQ(map.int8Value(5, -1), 1);
    EXPECT_EQ(map.int64Value(8, 0), -1);
}

TEST(TextMessagePropertiesWriteTest, DefaultAndNonDefaultReadBackEqualWithoutLog)
{
    LogCapture log;
    for (const TextMessageProperties &p : {TextMessageProperties(), nonDefaultProperties()})
        EXPECT_EQ(TextMessageProperties::fromByteArray(p.toByteArray()), p) << p.toString().toStdString();
    EXPECT_EQ(log.count(), 0);
}

TEST(TextMessagePropertiesWriteTest, EveryFieldTakesPartInEquality)
{
    const TextMessageProperties base = nonDefaultProperties();
    const std::vector<std::function<void(TextMessageProperties &)>> changes = {
        [](TextMessageProperties &p) { p.m_priority = TextMessagePriority::Low; },
        [](TextMessageProperties &p) { p.m_lastEditedUtcMillis += 1; },
        [](TextMessageProperties &p) { p.m_textMessageReadTimestamps.insert(7, 71); },
        [](TextMessageProperties &p) { p.m_issueType = IssueType::Bug; },
        [](TextMessageProperties &p) { p.m_issueStatus = IssueStatus::Done; },
        [](TextMessageProperties &p) { p.m_issueAssignees = {4, 9, 9}; },
        [](TextMessageProperties &p) { p.m_dateTimeDuration = DateTimeDuration(1700000000000, 1); },
        [](TextMessageProperties &p) { p.m_repliedToTextMessageId = -1; },
        [](TextMessageProperties &p) { p.m_userReactions.setUserReaction(6, QStringLiteral("👍"), 101); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TextMessageProperties changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "field " << i + 1;
    }
}

struct TextPropertiesReadCase
{
    const char *name;
    QByteArray bytes;
    std::function<void(TextMessageProperties &)> expectedChange; // applied to the default record
    QStringList criticalTexts;
};

class TextMessagePropertiesReadTest : public testing::TestWithParam<TextPropertiesReadCase>
{
};

TEST_P(TextMessagePropertiesReadTest, ReadsTheExpectedRecordWithExactlyTheseLogLines)
{
    LogCapture log;
    const TextMessageProperties read = TextMessageProperties::fromByteArray(GetParam().bytes);
    TextMessageProperties expected;
    if (GetParam().expectedChange)
        GetParam().expectedChange(expected);
    EXPECT_EQ(read, expected) << read.toString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
    EXPECT_EQ(log.count(), GetParam().criticalTexts.size());
}

const QString kNoPriority = QStringLiteral("Unexpected value: -1");

// The three enumeration keys with their defaults, so that a row shows only what it is about.
void addEnumerations(ArgMap &m)
{
    m.insertInt8(1, 3);
    m.insertInt8(4, 1);
    m.insertInt8(5, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reading, TextMessagePropertiesReadTest,
    testing::Values(
        TextPropertiesReadCase{"OnlyRepliedToKeyLogsEachMissingEnumeration",
                 argMapBytes([](ArgMap &m) { m.insertInt64(8, 77); }),
                 [](TextMessageProperties &p) { p.m_repliedToTextMessageId = 77; },
                 {kNoPriority, kNoPriority, kNoPriority}},
        TextPropertiesReadCase{"EmptyBytesAreAnEmptyMapWithThreeEntries", QByteArray(), nullptr,
                 {kNoPriority, kNoPriority, kNoPriority}},
        TextPropertiesReadCase{"BytesThatAreNoArgMapGiveDefaultsSilently", QByteArray::fromHex("17"), nullptr, {}},
        TextPropertiesReadCase{"OddItemCountIsNoArgMap",
                 [] {
                     ArgList l;
                     l.addInt16(1);
                     return l.toByteArray();
                 }(),
                 nullptr, {}},
        TextPropertiesReadCase{"KeysOfOtherTypesReadAsDefaults",
                 argMapBytes([](ArgMap &m) {
                     m.insertInt32(1, 0);
                     m.insertInt32(2, 5);
                     m.insertString(3, QStringLiteral("x"));
                     m.insertInt8(4, 3);
                     m.insertInt8(5, 2);
                     m.insertInt64(6, 9);
                     m.insertInt64(7, 9);
                     m.insertInt32(8, 5);
                     m.insertInt64(9, 9);
                 }),
                 [](TextMessageProperties &p) {
                     p.m_issueType = IssueType::Bug;
                     p.m_issueStatus = IssueStatus::ToDo;
                 },
                 {kNoPriority}},
        TextPropertiesReadCase{"NumbersOutsideTheEnumerationsFallBack",
                 argMapBytes([](ArgMap &m) {
                     m.insertInt8(1, 6);
                     m.insertInt8(4, 0);
                     m.insertInt8(5, 6);
                 }),
                 nullptr,
                 {QStringLiteral("Unexpected value: 6"), QStringLiteral("Unexpected value: 0"),
                  QStringLiteral("Unexpected value: 6")}},
        TextPropertiesReadCase{"DamagedMeetingTimeIsNullWithOneEntry",
                 argMapBytes([](ArgMap &m) {
                     addEnumerations(m);
                     m.insertByteArray(7, QByteArray(15, '\0'));
                     m.insertInt64(8, 3);
                 }),
                 [](TextMessageProperties &p) { p.m_repliedToTextMessageId = 3; },
                 {QStringLiteral("Wrong serializedForm.length() 15")}},
        TextPropertiesReadCase{"DamagedReactionsAreEmptyWithOneEntry",
                 argMapBytes([](ArgMap &m) {
                     addEnumerations(m);
                     m.insertByteArray(9, QByteArray::fromHex("17"));
                 }),
                 nullptr, {QStringLiteral("Cannot create ArgList from QByteArray")}},
        TextPropertiesReadCase{"ReadersEndingInsideAPairLoseThatPairOnly",
                 argMapBytes([](ArgMap &m) {
                     addEnumerations(m);
                     m.insertByteArray(3, QByteArray::fromHex("0500000000000000" "3200000000000000" "0600"));
                 }),
                 [](TextMessageProperties &p) { p.m_textMessageReadTimestamps.insert(5, 50); }, {}},
        TextPropertiesReadCase{"UnknownKeysAreIgnored",
                 argMapBytes([](ArgMap &m) {
                     addEnumerations(m);
                     m.insertInt64(-5, 1);
                     m.insertBool(10, true);
                     m.insertInt64(2, 12);
                 }),
                 [](TextMessageProperties &p) { p.m_lastEditedUtcMillis = 12; }, {}}),
    rowName<TextPropertiesReadCase>);

TEST(TextMessagePropertiesReadTimestampsTest, DecodesOnlyTheReadersWithoutLog)
{
    const TextMessageProperties full = nonDefaultProperties();
    const QByteArray onlyReaders =
        argMapBytes([&](ArgMap &m) { m.insertByteArray(3, full.m_textMessageReadTimestamps.toByteArray()); });
    LogCapture log;
    EXPECT_EQ(TextMessageProperties::readTimestampsFromByteArray(full.toByteArray()), full.m_textMessageReadTimestamps);
    EXPECT_EQ(TextMessageProperties::readTimestampsFromByteArray(onlyReaders), full.m_textMessageReadTimestamps);
    EXPECT_TRUE(TextMessageProperties::readTimestampsFromByteArray(QByteArray::fromHex("17")).isEmpty());
    EXPECT_TRUE(TextMessageProperties::readTimestampsFromByteArray(argMapBytes([](ArgMap &m) { m.insertInt64(8, 1); }))
                    .isEmpty());
    EXPECT_EQ(log.count(), 0);
}

TEST(TextMessagePropertiesTextTest, PrintsEveryFieldButTheReactions)
{
    EXPECT_EQ(TextMessageProperties().toString(),
              QStringLiteral("TextMessageProperties[m_priority.name()=Normal, m_lastEditedUtcMillis=0, "
                             "m_textMessageReadTimestamps=TextMessageReadTimestamps[], m_issueType.name()=Task, "
                             "m_issueStatus.name()=Backlog, m_issueAssignees={}, "
                             "m_dateTimeDuration.toDebugString()=DateTimeDuration[Null], "
                             "m_repliedToTextMessageId=-1]"));
    TextMessageProperties p;
    p.m_textMessageReadTimestamps.insert(7, 70);
    p.m_textMessageReadTimestamps.insert(3, 30);
    p.m_issueAssignees = {9, 4};
    p.m_userReactions.setUserReaction(5, QStringLiteral("party"), 100);
    const QString text = p.toString();
    EXPECT_TRUE(text.contains(QStringLiteral("m_textMessageReadTimestamps=TextMessageReadTimestamps[3:30, 7:70]")));
    EXPECT_TRUE(text.contains(QStringLiteral("m_issueAssignees={9, 4}")));
    EXPECT_FALSE(text.contains(QStringLiteral("party")));
}

} // namespace
