#include "impl/LDAPValueArena.h"

#include <gtest/gtest.h>

#include <QList>

using ldap_impl::LDAPValueArena;

namespace {

// Values handed out one after another: their contents, each followed by a zero octet, and their independence
// once one is changed or the others are gone.
TEST(LDAPValueArenaTest, ValuesShareABlockAndBehaveAsTheirOwn)
{
    const QList<QByteArray> written = {"12", "", "3456", QByteArray("a\0b", 3)};
    QList<QByteArray> values;
    for (const QByteArray &value : written)
        values.append(LDAPValueArena::add(value));
    EXPECT_EQ(values, written);
    for (const QByteArray &value : values)
        EXPECT_EQ(value.constData()[value.size()], '\0') << value.toHex().toStdString();
    // A reader of the terminated form stops at the value's end, not in the next value.
    EXPECT_EQ(values.at(0).toInt(), 12);
    EXPECT_EQ(values.at(1).toInt(), 0);

    // Two small values in a row lie side by side, unless the first used up a block; then the next two do.
    QByteArray first = LDAPValueArena::add("ab");
    QByteArray second = LDAPValueArena::add("cd");
    if (second.constData() != first.constData() + 3) {
        first = LDAPValueArena::add("ab");
        second = LDAPValueArena::add("cd");
    }
    EXPECT_EQ(second.constData(), first.constData() + 3);

    values[0].append("789");
    EXPECT_EQ(values.at(0), "12789");
    EXPECT_EQ(values.at(2), "3456");
    values[2][0] = 'x';
    EXPECT_EQ(values.at(2), "x456");
    EXPECT_EQ(values.at(3), written.at(3));
}

TEST(LDAPValueArenaTest, FullBlocksAndLargeValuesLeaveEarlierValuesIntact)
{
    QList<QByteArray> values;
    QList<QByteArray> written;
    for (int index = 0; index < 3 * LDAPValueArena::BlockSize / 100; ++index) {
        written.append(QByteArray(99, char('a' + index % 26)));
        values.append(LDAPValueArena::add(written.last()));
    }
    const QByteArray large(LDAPValueArena::MaxSharedSize + 1, 'L');
    const QByteArray own = LDAPValueArena::add(large);
    EXPECT_EQ(own, large);
    EXPECT_EQ(own.constData()[own.size()], '\0');
    EXPECT_EQ(values, written);

    // The first value, alone in a block the arena has left, grows in place over room nobody else sees; the last,
    // in the block still written, grows as a copy.
    QByteArray first = values.takeFirst();
    QByteArray last = values.takeLast();
    values.clear();
    first.append(QByteArray(200, 't'));
    last.append(QByteArray(200, 'u'));
    const QByteArray next = LDAPValueArena::add("next");
    EXPECT_EQ(first, written.first() + QByteArray(200, 't'));
    EXPECT_EQ(last, written.last() + QByteArray(200, 'u'));
    EXPECT_EQ(next, "next");
}

} // namespace
