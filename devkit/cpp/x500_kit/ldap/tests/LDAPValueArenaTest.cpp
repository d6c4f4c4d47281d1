#include "impl/LDAPValueArena.h"

#include <gtest/gtest.h>

#include <QList>

using ldap_impl::LDAPValueArena;

namespace {

// Values handed out by one arena: their contents, each followed by a zero octet, and their independence once
// one is changed or the arena and the other values are gone.
TEST(LDAPValueArenaTest, ValuesShareOneBufferAndBehaveAsTheirOwn)
{
    const QList<QByteArray> written = {"12", "", "3456", QByteArray("a\0b", 3)};
    QList<QByteArray> values;
    {
        LDAPValueArena arena(16);
        for (const QByteArray &value : written)
            values.append(arena.add(value));
    }
    EXPECT_EQ(values, written);
    for (const QByteArray &value : values)
        EXPECT_EQ(value.constData()[value.size()], '\0') << value.toHex().toStdString();
    // A reader of the terminated form stops at the value's end, not in the next value.
    EXPECT_EQ(values.at(0).toInt(), 12);
    EXPECT_EQ(values.at(1).toInt(), 0);
    EXPECT_EQ(values.at(2).constData(), values.at(0).constData() + 4);

    values[0].append("789");
    EXPECT_EQ(values.at(0), "12789");
    EXPECT_EQ(values.at(2), "3456");
    values[2][0] = 'x';
    EXPECT_EQ(values.at(2), "x456");
    EXPECT_EQ(values.at(3), written.at(3));

    // The last value holding the buffer grows in place over room nobody else sees.
    QByteArray last = values.at(3);
    values.clear();
    last.append("tail");
    EXPECT_EQ(last, QByteArray("a\0btail", 7));
}

TEST(LDAPValueArenaTest, ValuesBeyondTheRoomAreCopies)
{
    LDAPValueArena arena(4);
    const QByteArray first = arena.add("abc");
    const QByteArray second = arena.add("d");
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(second, "d");
    EXPECT_EQ(second.constData()[1], '\0');
    EXPECT_NE(second.constData(), first.constData() + 4);
    EXPECT_EQ(LDAPValueArena(0).add("xy"), "xy");
}

} // namespace
