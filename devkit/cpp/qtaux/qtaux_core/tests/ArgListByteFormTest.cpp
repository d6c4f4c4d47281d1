/*
 * Checks that the ArgListByteForm helpers, which write items straight into a byte buffer, give the
 * same bytes as an ArgList filled with the same values through its adders.
 */
#include "serialization/ArgListByteForm.h"

#include "serialization/ArgList.h"

#include <gtest/gtest.h>

TEST(ArgListByteFormTest, AnAppendedItemIsTheListsOwnByteArrayItem)
{
    // Lengths of 300 and 70000 need more than one and two length bytes; 0x18 is also the ByteArray
    // tag.
    const QByteArray items[] = {QByteArray(), QByteArray("a"), QByteArray(300, '\x18'), QByteArray(70'000, '\0')};
    ArgList list;
    list.addInt16(1);
    QByteArray appended = list.toByteArray();
    for (const QByteArray &item : items) {
        list.addByteArray(item);
        ArgListByteForm::appendByteArrayItem(&appended, item);
        EXPECT_EQ(appended, list.toByteArray()) << "after an item of " << item.size() << " bytes";
    }
}

TEST(ArgListByteFormTest, WrittenItemsAreTheListsOwnItems)
{
    const QList<qint64> vectors[] = {{}, {-1}, {1, Q_INT64_C(0x7fffffffffffffff), -5}};
    ArgList list;
    ArgList nested;
    QByteArray written;
    const qsizetype nestedItem = ArgListByteForm::openByteArrayItem(&written);
    for (const QList<qint64> &values : vectors) {
        nested.addInt64(values.size() - 2);
        ArgListByteForm::appendInt64Item(&written, values.size() - 2);
        nested.addInt64Vector(values);
        const qsizetype at = written.size();
        // The item is written in place, so the buffer must first grow by its exact size. Take
        // data() after resize(), which may move the bytes.
        written.resize(at + ArgListByteForm::int64VectorItemSize(values.size()));
        EXPECT_EQ(ArgListByteForm::writeInt64VectorItem(written.data() + at, values),
                  written.constData() + written.size())
            << values.size() << " values";
    }
    ArgListByteForm::closeByteArrayItem(&written, nestedItem);
    list.addByteArray(nested.toByteArray());
    EXPECT_EQ(written, list.toByteArray());
}
