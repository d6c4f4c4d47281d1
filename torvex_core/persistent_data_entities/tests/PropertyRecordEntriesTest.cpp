/*
 * Holds the record reader and writer to the behaviour of ArgMap, which serves as the reference.
 * For reading, the same bytes go into both, the success flags must agree, and then every getter is
 * tried on a range of keys and the findings are compared as text. For writing, the same inserts go
 * into both and the resulting bytes must be equal. The rows therefore carry no expected values,
 * and a change in ArgMap changes what is demanded here.
 */
#include "impl/PropertyRecordEntries.h"

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include "ItemListBytes.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>

using persistent_data_entities_impl::PropertyRecordEntries;

namespace {

// What every getter finds under a key, as text: the map's getters beside the entries' list getters.
template <typename Source, typename Get>
QString gettersText(const Source &source, Get get)
{
    QString text;
    bool flag = false;
    qint8 int8 = 0;
    qint32 int32 = 0;
    qint64 int64 = 0;
    QVector<qint64> int64s;
    QByteArray bytes;
    QString string;
    QStringList strings;
    if (get(source, &ArgList::getBool, &ArgMap::getBool, &flag))
        text += QStringLiteral("bool %1;").arg(flag);
    if (get(source, &ArgList::getInt8, &ArgMap::getInt8, &int8))
        text += QStringLiteral("int8 %1;").arg(int8);
    if (get(source, &ArgList::getInt32, &ArgMap::getInt32, &int32))
        text += QStringLiteral("int32 %1;").arg(int32);
    if (get(source, &ArgList::getInt64, &ArgMap::getInt64, &int64))
        text += QStringLiteral("int64 %1;").arg(int64);
    if (get(source, &ArgList::getInt64Vector, &ArgMap::getInt64Vector, &int64s))
        text += QStringLiteral("int64s %1;").arg(int64s.size());
    if (get(source, &ArgList::getByteArray, &ArgMap::getByteArray, &bytes))
        text += QStringLiteral("bytes %1;").arg(QString::fromLatin1(bytes.toHex()));
    if (get(source, &ArgList::getString, &ArgMap::getString, &string))
        text += QStringLiteral("string %1;").arg(string);
    if (get(source, &ArgList::getStringList, &ArgMap::getStringList, &strings))
        text += QStringLiteral("strings %1;").arg(strings.join(u'|'));
    return text;
}

QString mapGettersText(const ArgMap &map, qint16 key)
{
    // The getters differ in the type of their output pointer, so the lambda takes it as auto and
    // one body serves them all.
    return gettersText(map, [key](const ArgMap &m, auto, auto mapGetter, auto *out) { return (m.*mapGetter)(key, out); });
}

// Looks the key up once and then reads the item list by position. The index is handed on unchanged
// even for an absent key, where the list getters have to find nothing, just as the map does.
QString entriesGettersText(const PropertyRecordEntries &entries, qint16 key)
{
    const qint64 index = entries.indexOf(key);
    return gettersText(entries.items(), [index](const ArgList &items, auto listGetter, auto, auto *out) {
        return (items.*listGetter)(index, out);
    });
}

// Builds the bytes stored as the value of one key. The number of items is up to fill; some
// malformed rows add two on purpose.
QByteArray oneItemBytes(const std::function<void(ArgList &)> &fill)
{
    return argListBytes(fill);
}

// A well-formed record with one key for each of the eight getters. It also covers negative
// numbers, text outside ASCII, repeated vector elements and an empty string between two others.
const QByteArray kRecordOfEveryItemType = argMapBytes([](ArgMap &m) {
    m.insertInt8(1, -3);
    m.insertInt64(2, 1'700'000'000'123);
    m.insertByteArray(3, QByteArray::fromHex("0700000000000000" "4600000000000000"));
    m.insertBool(4, true);
    m.insertInt32(5, -1);
    m.insertInt64Vector(6, {9, 4, 9});
    m.insertString(7, QStringLiteral("Grüße"));
    m.insertStringList(8, {QStringLiteral("a"), QString(), QStringLiteral("c")});
});

struct EntriesRow
{
    const char *name;
    QByteArray bytes;
};

class PropertyRecordEntriesReadTest : public testing::TestWithParam<EntriesRow>
{
};

// The getters are compared after a failed read too, so both sides must then expose the same
// contents. Keys 0, 9 and 300 occur in no row and check lookups that miss; -2 is present in one
// row only.
TEST_P(PropertyRecordEntriesReadTest, ReadsWhatArgMapReads)
{
    const EntriesRow &row = GetParam();
    ArgMap map;
    const bool mapRead = ArgMap::fromByteArray(row.bytes, &map);
    PropertyRecordEntries entries;
    // Whether a form is valid is left to ArgMap. If the two disagree, the comparison by key would
    // only repeat that, so the test stops.
    ASSERT_EQ(entries.read(row.bytes), mapRead) << row.name;
    for (qint16 key : {qint16(-2), qint16(0), qint16(1), qint16(2), qint16(3), qint16(4), qint16(5), qint16(6),
                       qint16(7), qint16(8), qint16(9), qint16(300)})
        EXPECT_EQ(entriesGettersText(entries, key), mapGettersText(map, key)) << row.name << ", key " << key;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PropertyRecordEntriesReadTest,
    testing::Values(
        EntriesRow{"empty", QByteArray()},
        EntriesRow{"every item type", kRecordOfEveryItemType},
        EntriesRow{"truncated", kRecordOfEveryItemType.chopped(1)},
        EntriesRow{"no item list", kNoArgList},
        EntriesRow{"repeated key, the last wins", argListBytes([](ArgList &l) {
                       // The second value has another type, so a leftover of the first would show
                       // up as an additional int64.
                       l.addInt16(3);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt64(1); }));
                       l.addInt16(3);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addString(QStringLiteral("later")); }));
                   })},
        EntriesRow{"keys out of order and negative", argListBytes([](ArgList &l) {
                       l.addInt16(5);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt32(55); }));
                       l.addInt16(-2);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addBool(false); }));
                   })},
        EntriesRow{"a key repeated after a smaller one", argListBytes([](ArgList &l) {
                       // Here the two entries for key 5 are not neighbours, so comparing each key
                       // only with the one before it would miss the repetition.
                       l.addInt16(5);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt32(5); }));
                       l.addInt16(1);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt32(1); }));
                       l.addInt16(5);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt64(55); }));
                   })},
        EntriesRow{"a key without value", argListBytes([](ArgList &l) {
                       l.addInt16(1);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt8(1); }));
                       // Leaves the list with an odd number of items, the last key having no
                       // partner.
                       l.addInt16(2);
                   })},
        EntriesRow{"a key of another integer type", argListBytes([](ArgList &l) {
                       // The number would fit an Int16, but the item is stored as an Int32, so
                       // this row tests the item type and not the range.
                       l.addInt32(1);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt8(1); }));
                   })},
        EntriesRow{"a value of another type", argListBytes([](ArgList &l) {
                       l.addInt16(1);
                       l.addString(QStringLiteral("not bytes"));
                   })},
        EntriesRow{"a value that is no item list", argListBytes([](ArgList &l) {
                       l.addInt16(1);
                       l.addByteArray(kNoArgList);
                   })},
        EntriesRow{"a value of two items", argListBytes([](ArgList &l) {
                       l.addInt16(1);
                       l.addByteArray(oneItemBytes([](ArgList &v) {
                           v.addInt8(1);
                           v.addInt8(2);
                       }));
                   })},
        EntriesRow{"a value of no item", argListBytes([](ArgList &l) {
                       l.addInt16(1);
                       l.addByteArray(QByteArray());
                   })},
        EntriesRow{"a value of no item before one of two", argListBytes([](ArgList &l) {
                       // The values hold 0 and 2 items. The total of two matches the two keys
                       // although neither value has exactly one item, so counting only the total
                       // would not notice.
                       l.addInt16(1);
                       l.addByteArray(QByteArray());
                       l.addInt16(2);
                       l.addByteArray(oneItemBytes([](ArgList &v) {
                           v.addInt8(1);
                           v.addInt8(2);
                       }));
                   })},
        EntriesRow{"a value whose item runs on into the next value", argListBytes([](ArgList &l) {
                       // One item is cut after four bytes, with its start under key 1 and its
                       // remainder under key 2. Neither piece is a whole item, and the reader must
                       // not continue past the end of a value to complete it.
                       const QByteArray wholeItem = oneItemBytes([](ArgList &v) { v.addInt64(7); });
                       l.addInt16(1);
                       l.addByteArray(wholeItem.left(4));
                       l.addInt16(2);
                       l.addByteArray(wholeItem.mid(4));
                   })},
        EntriesRow{"a nested list as key", argListBytes([](ArgList &l) {
                       // The nested list contains a valid Int16, which tests that a key is taken
                       // from the outer list only.
                       ArgList nested;
                       nested.addInt16(1);
                       l.addArgList(nested);
                       l.addByteArray(oneItemBytes([](ArgList &v) { v.addInt8(1); }));
                   })},
        EntriesRow{"a nested list as the value's item", argListBytes([](ArgList &l) {
                       l.addInt16(4);
                       l.addByteArray(oneItemBytes([](ArgList &v) {
                           ArgList nested;
                           nested.addInt64(4);
                           v.addArgList(nested);
                       }));
                   })}),
    [](const testing::TestParamInfo<EntriesRow> &info) {
        // Test names in GoogleTest may contain only letters, digits and underscores, so each run
        // of other characters becomes one underscore: "no item list" turns into no_item_list.
        // Names that differ only in such characters would collide.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(PropertyRecordEntriesWriteTest, WritesTheBytesOfTheSameArgMapInserts)
{
    PropertyRecordEntries entries;
    ArgMap map;
    // Makes the same insert on both sides. The caller must describe the same key and value twice,
    // because the entries take a ready item list while the map has an insert method per type.
    const auto insertBoth = [&](qint16 key, const std::function<void(ArgList &)> &fill,
                                const std::function<void(ArgMap &)> &mapInsert) {
        ArgList item;
        fill(item);
        entries.insert(key, item);
        mapInsert(map);
    };
    // The keys come in the order 9, -1, 2, 2, so the entries must arrive at the map's order by
    // themselves and treat the repeated key, whose second value has another type, as the map does.
    insertBoth(9, [](ArgList &v) { v.addByteArray("nine"); }, [](ArgMap &m) { m.insertByteArray(9, "nine"); });
    insertBoth(-1, [](ArgList &v) { v.addInt64(-1); }, [](ArgMap &m) { m.insertInt64(-1, -1); });
    insertBoth(2, [](ArgList &v) { v.addString(QStringLiteral("first")); },
               [](ArgMap &m) { m.insertString(2, QStringLiteral("first")); });
    insertBoth(2, [](ArgList &v) { v.addInt8(2); }, [](ArgMap &m) { m.insertInt8(2, 2); });
    EXPECT_EQ(entries.toByteArray().toHex(), map.toByteArray().toHex());
    // Covers the record without entries, which must also be written exactly like an empty map.
    EXPECT_EQ(PropertyRecordEntries().toByteArray(), ArgMap().toByteArray());
}

} // namespace
