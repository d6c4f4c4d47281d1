/*
 * Checks the critical line logged for a refused argument list. The expected text is put together
 * from items as ArgList itself prints them, and each row names the indexes to mask and the items
 * that should result. Two further tests cover the source position attached to the line and the
 * form that logs a reader's error text.
 */
#include "core/WrongArgsLog.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// The debug text of one item, as the list prints it.
QString itemText(void (*add)(ArgList &))
{
    ArgList single;
    add(single);
    // Drops the 8 characters of "ArgList[" and the closing bracket, so "ArgList[Int32:1]" becomes
    // "Int32:1".
    return single.toString().mid(8).chopped(1);
}

// The rows refer to these items by position: the password is 1, the key 2 and the harmless string
// 4.
ArgList listWithSecrets()
{
    ArgList args;
    args.addInt32(1);
    args.addString(QStringLiteral("hunter2"));
    args.addByteArray(QByteArray(16, 'k'));
    args.addInt64(5);
    args.addString(QStringLiteral("visible"));
    return args;
}

const QString int32Item = itemText([](ArgList &a) { a.addInt32(1); });
const QString passwordItem = itemText([](ArgList &a) { a.addString(QStringLiteral("hunter2")); });
const QString keyItem = itemText([](ArgList &a) { a.addByteArray(QByteArray(16, 'k')); });
const QString int64Item = itemText([](ArgList &a) { a.addInt64(5); });
const QString visibleItem = itemText([](ArgList &a) { a.addString(QStringLiteral("visible")); });
// Both "hunter2" and "visible" have seven characters, so this text also stands for the last item
// when that is masked.
const QString maskedPassword = ArgList::typeName(ArgList::Type::String) + "[7]";
const QString maskedKey = ArgList::typeName(ArgList::Type::ByteArray) + "[16]";

struct MaskCase
{
    const char *name;
    // Zero-based and in any order, as {2, 1} shows. An index beyond the five items, such as 9,
    // masks nothing.
    QList<int> secrets;
    QStringList items;
};

class WrongArgsLogTest : public testing::TestWithParam<MaskCase>
{
};

TEST_P(WrongArgsLogTest, SecretItemsShowTheirLengthAlone)
{
    LogCapture log;
    WRONG_ARGS_LOG.log(listWithSecrets(), GetParam().secrets);
    ASSERT_EQ(log.count(QtCriticalMsg), 1);
    const QString line = log.texts(QtCriticalMsg).first();
    EXPECT_EQ(line, QStringLiteral("Wrong args: \"ArgList[%1]\"").arg(GetParam().items.join(", ")));
    // Checks both directions: the password is absent when masked and present when the row leaves
    // it readable.
    EXPECT_EQ(line.contains("hunter2"), GetParam().items.contains(passwordItem));
}

INSTANTIATE_TEST_SUITE_P(Secrets, WrongArgsLogTest,
    testing::Values(MaskCase{"NoSecret", {}, {int32Item, passwordItem, keyItem, int64Item, visibleItem}},
                    MaskCase{"Password", {1}, {int32Item, maskedPassword, keyItem, int64Item, visibleItem}},
                    MaskCase{"PasswordAndKey", {2, 1}, {int32Item, maskedPassword, maskedKey, int64Item, visibleItem}},
                    MaskCase{"SecondAndLast", {1, 4}, {int32Item, maskedPassword, keyItem, int64Item, maskedPassword}},
                    MaskCase{"IndexBeyondTheList", {9}, {int32Item, passwordItem, keyItem, int64Item, visibleItem}}),
    rowName<MaskCase>);

TEST(WrongArgsLogContextTest, LineCarriesTheCallersContext)
{
    LogCapture log;
    // The expected line is computed as __LINE__ - 1 in the next statement, so nothing, not even a
    // comment, may come between the two.
    WRONG_ARGS_LOG.log(ArgList());
    const int line = __LINE__ - 1;
    ASSERT_EQ(log.entries().size(), 1);
    const CapturedLogEntry entry = log.entries().first();
    EXPECT_TRUE(entry.file.endsWith("WrongArgsLogTest.cpp")) << entry.file.toStdString();
    EXPECT_EQ(entry.line, line);
    EXPECT_TRUE(entry.function.contains("TestBody")) << entry.function.toStdString();
    EXPECT_EQ(entry.category, "default");
}

TEST(WrongArgsLogContextTest, ReaderFormIsTheReadersErrorTextAlone)
{
    const ArgList args;
    ArgReader it(args);
    // Reading from an empty list fails, which gives the reader its error text.
    it.readInt64();
    LogCapture log;
    WRONG_ARGS_LOG.logReaderError(it);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("\"%1\"").arg(it.errorText())});
    // Without this an empty error text would satisfy the check above with a bare pair of quotes.
    EXPECT_FALSE(it.errorText().isEmpty());
}

} // namespace
