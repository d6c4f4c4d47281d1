/*
 * Checks a map from entity id to last modification time that is kept in id order, can be cut down
 * to an id range, and can be split into pages with SHA-1 digests. The tests build maps through
 * mapOf, reduce results to plain ids or page bounds with small helpers, and compare those with
 * expected lists. Digest tests pin the exact bytes fed to the hash, since the page and list
 * digests must agree with ones computed elsewhere. Page size limits and extreme 64-bit values are
 * part of the tables.
 */
#include "sync/EntityIdToLastModifiedMap.h"
#include "RowName.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Inserts one entry after another, so when an id is repeated the later time wins: {8, 1} followed
// by {8, 4} leaves 8 with time 4.
EntityIdToLastModifiedMap mapOf(const QList<std::pair<qint64, qint64>> &entries)
{
    EntityIdToLastModifiedMap map;
    for (const auto &[id, time] : entries) {
        map.insert(id, time);
    }
    return map;
}

// Ids 2, 4, 6, 8, 10.
EntityIdToLastModifiedMap evenMap()
{
    return mapOf({{2, 200}, {4, 400}, {6, 600}, {8, 800}, {10, 1000}});
}

// Collects ids in iteration order, so comparing the result also checks the sorting.
QList<qint64> idsOf(const EntityIdToLastModifiedMap &map)
{
    QList<qint64> ids;
    for (const auto &entry : map) {
        ids.append(entry.entityId);
    }
    return ids;
}

QList<std::pair<qint64, qint64>> boundsOf(const EntityPageList &pages)
{
    QList<std::pair<qint64, qint64>> bounds;
    for (const EntityPage &page : pages) {
        bounds.append({page.firstEntityId(), page.lastEntityId()});
    }
    return bounds;
}

TEST(EntityIdToLastModifiedMapTest, InsertKeepsIdOrderAndReplacesTimes)
{
    EntityIdToLastModifiedMap map = mapOf({{8, 1}, {-3, 2}, {5, 3}, {8, 4}});
    EXPECT_EQ(idsOf(map), (QList<qint64>{-3, 5, 8}));
    EXPECT_EQ(map.value(8), 4);
    // Id 7 is absent, so the second argument comes back as the fallback value.
    EXPECT_EQ(map.value(7, -1), -1);
    EXPECT_TRUE(map.contains(-3));
    EXPECT_FALSE(map.contains(0));
    EXPECT_EQ(map.entityIds().values(), (QList<qint64>{-3, 5, 8}));
}

struct SubMapCase
{
    const char *name;
    EntityIdRange range;
    QList<qint64> expectedIds;
};

class EntityIdToLastModifiedSubMapTest : public testing::TestWithParam<SubMapCase>
{
};

TEST_P(EntityIdToLastModifiedSubMapTest, SelectsEntriesInsideRange)
{
    const EntityIdToLastModifiedMap sub = evenMap().subMap(GetParam().range);
    EXPECT_EQ(idsOf(sub), GetParam().expectedIds);
    for (const auto &entry : sub) {
        // evenMap() gives id n the time n * 100, so this shows that the times travel with their
        // ids into the sub map.
        EXPECT_EQ(entry.lastModifiedUtcMillis, entry.entityId * 100);
    }
}

// The range ends need not be ids in the map: 5..5 falls between 4 and 6 and selects nothing. The
// null range covers just id 0, which evenMap() lacks. The whole signed range guards against
// stepping one past the last id, which would overflow at the largest qint64.
INSTANTIATE_TEST_SUITE_P(Cases, EntityIdToLastModifiedSubMapTest,
                         testing::Values(SubMapCase{"InnerRangeBothEnds", EntityIdRange(4, 8), {4, 6, 8}},
                                         SubMapCase{"SingleAbsentId", EntityIdRange(5, 5), {}},
                                         SubMapCase{"ReversedRange", EntityIdRange(9, 3), {}},
                                         SubMapCase{"NullRangeWithoutIdZero", EntityIdRange(), {}},
                                         SubMapCase{"WholeSignedRange",
                                                    EntityIdRange(std::numeric_limits<qint64>::min(),
                                                                  std::numeric_limits<qint64>::max()),
                                                    {2, 4, 6, 8, 10}},
                                         SubMapCase{"BeyondLast", EntityIdRange(11, 100), {}}),
                         rowName<SubMapCase>);

struct PageCase
{
    const char *name;
    qsizetype pageSize;
    QList<std::pair<qint64, qint64>> expectedBounds;
};

class EntityIdToLastModifiedPagesTest : public testing::TestWithParam<PageCase>
{
};

TEST_P(EntityIdToLastModifiedPagesTest, CutsIntoPages)
{
    const EntityPageList pages = evenMap().toEntityPageList(GetParam().pageSize);
    EXPECT_EQ(boundsOf(pages), GetParam().expectedBounds);
    for (const EntityPage &page : pages) {
        // A SHA-1 digest is 20 bytes long, whatever the number of entries on the page.
        EXPECT_EQ(page.hash().size(), 20);
    }
}

const QList<std::pair<qint64, qint64>> singleEntryPages{{2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}};

// With size 2 the five entries split into 2 + 2 + 1. Sizes of zero and below act like 1, so paging
// still moves forward. The smallest qsizetype cannot be negated and the largest cannot be added to
// a non-zero index without overflow, so both are tested as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntityIdToLastModifiedPagesTest,
    testing::Values(PageCase{"SizeTwoLastPageHoldsRest", 2, {{2, 4}, {6, 8}, {10, 10}}},
                    PageCase{"SizeOneSingleEntries", 1, singleEntryPages},
                    PageCase{"SizeZeroSingleEntries", 0, singleEntryPages},
                    PageCase{"NegativeSizeSingleEntries", -7, singleEntryPages},
                    PageCase{"SmallestNegativeSizeSingleEntries", std::numeric_limits<qsizetype>::min(),
                             singleEntryPages},
                    PageCase{"SizeEqualToCountOnePage", 5, {{2, 10}}},
                    PageCase{"HugeSizeOnePage", std::numeric_limits<qsizetype>::max(), {{2, 10}}}),
    rowName<PageCase>);

TEST(EntityIdToLastModifiedMapTest, EmptyMapGivesEmptyPageList)
{
    const EntityPageList pages = EntityIdToLastModifiedMap().toEntityPageList(10);
    EXPECT_TRUE(pages.isEmpty());
    // No pages means no input, so the list digest is the SHA-1 of zero bytes rather than an empty
    // array.
    EXPECT_EQ(pages.calcHash(), QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1));
}

TEST(EntityIdToLastModifiedMapTest, SingleEntryDigestsItsSixteenBytes)
{
    const EntityPageList pages = mapOf({{1, 1000}}).toEntityPageList(10);
    ASSERT_EQ(pages.size(), 1);
    // Id and time are fed as two 8-byte little-endian integers, id first: 1 gives 01 and seven
    // zero bytes, and 1000 is 0x03e8, giving e8 03 and six zero bytes.
    const QByteArray input = QByteArray::fromHex("0100000000000000e803000000000000");
    EXPECT_EQ(pages.at(0).hash(), QCryptographicHash::hash(input, QCryptographicHash::Sha1));
}

TEST(EntityIdToLastModifiedMapTest, NegativeValuesAreFedAsTwosComplement)
{
    const EntityPageList pages = mapOf({{-1, -1}}).toEntityPageList(1);
    ASSERT_EQ(pages.size(), 1);
    // In two's complement -1 is eight ff bytes, so id and time together make sixteen.
    EXPECT_EQ(pages.at(0).hash(), QCryptographicHash::hash(QByteArray(16, '\xff'), QCryptographicHash::Sha1));
}

TEST(EntityIdToLastModifiedMapTest, ChangedTimeChangesOnlyItsPageAndTheListDigest)
{
    EntityIdToLastModifiedMap changed = evenMap();
    // With page size 2 the pages are 2-4, 6-8 and 10-10. Changing the time of id 6 from 600 to 601
    // touches just the page at index 1; the bounds depend on ids alone and stay the same.
    changed.insert(6, 601);
    const EntityPageList before = evenMap().toEntityPageList(2);
    const EntityPageList after = changed.toEntityPageList(2);
    ASSERT_EQ(boundsOf(before), boundsOf(after));
    EXPECT_EQ(before.at(0), after.at(0));
    EXPECT_NE(before.at(1).hash(), after.at(1).hash());
    EXPECT_EQ(before.at(2), after.at(2));
    EXPECT_NE(before.calcHash(), after.calcHash());
}

// The fixture is written by make_entity_page_digests.py beside it with python's hashlib and struct.pack('<qq'):
// clients compute these digests on their own, so they are checked against an independent implementation.
TEST(EntityIdToLastModifiedMapTest, DigestsMatchIndependentlyComputedFixture)
{
    // Extreme and negative values are mixed in so that sign handling and id order show up in the
    // digests.
    const EntityIdToLastModifiedMap map = mapOf({{std::numeric_limits<qint64>::min(), -1},
                                                 {-5, 1000},
                                                 {1, 1000},
                                                 {2, 1608000000000},
                                                 {7, -1},
                                                 {40, std::numeric_limits<qint64>::max()},
                                                 {41, 0}});
    QFile fixture(QStringLiteral(TEST_DATA_DIR "/entity_page_digests.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly | QIODevice::Text));
    int lines = 0;
    while (!fixture.atEnd()) {
        const QList<QByteArray> fields = fixture.readLine().trimmed().split(' ');
        // A line holds the page size, then one first_last:hex field per page, then list:hex. Even
        // without pages there would be two fields; a blank line gives a single field and stops the
        // test here.
        ASSERT_GE(fields.size(), 2);
        const qsizetype pageSize = fields.first().toLongLong();
        SCOPED_TRACE(pageSize);
        const EntityPageList pages = map.toEntityPageList(pageSize);
        QList<QByteArray> actual{QByteArray::number(pageSize)};
        for (const EntityPage &page : pages) {
            actual.append(QByteArray::number(page.firstEntityId()) + '_' + QByteArray::number(page.lastEntityId())
                          + ':' + page.hash().toHex());
        }
        actual.append("list:" + pages.calcHash().toHex());
        EXPECT_EQ(actual, fields);
        ++lines;
    }
    // Without this count an empty or shortened fixture would pass, because the loop would simply
    // run fewer times. Adding lines to the fixture means raising the number.
    EXPECT_EQ(lines, 7);
}

TEST(EntityIdToLastModifiedMapTest, Texts)
{
    EXPECT_EQ(EntityIdToLastModifiedMap().toString(), QStringLiteral("EntityIdToLastModifiedMap[]"));
    EXPECT_EQ(mapOf({{-2, 5}, {3, -1}}).toString(), QStringLiteral("EntityIdToLastModifiedMap[-2:5, 3:-1]"));
    EntityPageList pages;
    pages.append(EntityPage(1, 2, QByteArray::fromHex("00ab")));
    pages.append(EntityPage(-4, -4, QByteArray::fromHex("ff")));
    // The separator between the ids is a plain minus sign, so a page from -4 to -4 prints as
    // -4--4. Digests are printed in lower-case hex.
    EXPECT_EQ(pages.toString(), QStringLiteral("EntityPageList[{1-2:00ab}, {-4--4:ff}]"));
    EXPECT_EQ(EntityPageList().toString(), QStringLiteral("EntityPageList[]"));
}

} // namespace
