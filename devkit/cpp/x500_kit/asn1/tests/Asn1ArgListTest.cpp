/*
 * Checks Asn1ArgList against hand-written BER octets. The writer table compares what is written,
 * parses the same octets and hands the result to the row's own reader; a second table covers
 * integer contents. Failing reads go through failsLeavingOutput, which presets the outputs and
 * checks that they stay unchanged, while LogCapture shows what was logged. The other tests cover
 * buffer sharing, growth, lists nested in themselves and deep nesting.
 */
#include "Asn1ArgList.h"
#include "Asn1Length.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the rows only set elements
// apart.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// One row of the writer table. The octets serve twice: as the expected result of write and as the
// input of the parser, so a fault shared by writer and reader cannot cancel itself out.
struct WriterCase
{
    const char *name;
    std::function<void(Asn1ArgList *)> write;
    QByteArray octets;
    // Reads the parsed octets back; empty where no reader exists for the element.
    std::function<void(const Asn1ArgList &)> readBack;
    // Tag number 0 is refused by the reader in every class, so such an element is written but never read.
    bool parses = true;
};

// Starts from the complement of the expected number, which differs from it for every int, so a
// reader that returns true without filling its output is caught.
std::function<void(const Asn1ArgList &)> readsInteger(int expected)
{
    return [expected](const Asn1ArgList &list) {
        int value = ~expected;
        EXPECT_TRUE(list.getInteger(0, &value));
        EXPECT_EQ(value, expected);
    };
}

// The text is captured by value because the returned function is stored in the table and runs long
// after the argument is gone.
std::function<void(const Asn1ArgList &)> readsText(const QString &expected)
{
    return [expected](const Asn1ArgList &list) {
        QString text;
        EXPECT_TRUE(list.getOctetString(0, &text));
        EXPECT_EQ(text, expected);
    };
}

// A list of the three octets 02 01 07, used as nested content; an element around it therefore has
// length 03.
Asn1ArgList integerSeven()
{
    Asn1ArgList list;
    list.addInteger(7);
    return list;
}

// Three letters of two UTF-8 octets each: a writer that took the length from the QString would
// write 03 where 06 is right.
const QString kCyrillic = QString::fromUtf8("\xd0\x96\xd0\xb8\xd0\xb2");

class Asn1ArgListWriterTest : public testing::TestWithParam<WriterCase>
{
};

// Writes the row, compares the octets, then parses the expected octets rather than the written
// ones and reads them back.
TEST_P(Asn1ArgListWriterTest, WritesExactOctetsAndReadsThemBack)
{
    const WriterCase &row = GetParam();
    Asn1ArgList written;
    row.write(&written);
    // Compared as spaced hex text so that a mismatch prints readable octets.
    ASSERT_EQ(written.toByteArray().toHex(' '), row.octets.toHex(' '));

    Asn1ArgList parsed;
    // Rows with parses false must fail here, and nothing is left to read back from them.
    ASSERT_EQ(Asn1ArgList::fromByteArray(row.octets, &parsed), row.parses);
    if (!row.parses)
        return;
    // The count needs its own check: equality of lists compares only their octets, not how these
    // were split into elements.
    EXPECT_EQ(parsed.count(), written.count());
    EXPECT_EQ(parsed, written);
    // Calling an empty std::function throws, so rows without a reader are skipped.
    if (row.readBack)
        row.readBack(parsed);
}

// Integer rows show the sign rule: 127 fits in 7F, but 200 needs 00 C8, since C8 alone reads as
// -56. Zero and the negative rows take four octets. Length rows cross each written form: 200 gives
// 81 C8, 300 gives 82 01 2C, and 70000 gives 84 00 01 11 70 because three length octets are not
// written. Context tag 31 is the first to need a second identifier octet, BF 1F.
INSTANTIATE_TEST_SUITE_P(
    Cases, Asn1ArgListWriterTest,
    testing::Values(
        WriterCase{"EmptyList", [](Asn1ArgList *) {}, QByteArray(), {}},
        WriterCase{"BooleanTrue", [](Asn1ArgList *l) { l->addBoolean(true); }, hex("0101ff"), {}},
        WriterCase{"BooleanFalse", [](Asn1ArgList *l) { l->addBoolean(false); }, hex("010100"), {}},
        WriterCase{"Null", [](Asn1ArgList *l) { l->addNull(); }, hex("0500"), {}},
        WriterCase{"Integer3", [](Asn1ArgList *l) { l->addInteger(3); }, hex("020103"), readsInteger(3)},
        WriterCase{"Integer127", [](Asn1ArgList *l) { l->addInteger(127); }, hex("02017f"), readsInteger(127)},
        WriterCase{"Integer200", [](Asn1ArgList *l) { l->addInteger(200); }, hex("020200c8"), readsInteger(200)},
        WriterCase{"Integer258", [](Asn1ArgList *l) { l->addInteger(258); }, hex("02020102"), readsInteger(258)},
        WriterCase{"Integer32768", [](Asn1ArgList *l) { l->addInteger(32768); }, hex("0203008000"),
                   readsInteger(32768)},
        WriterCase{"Integer65535", [](Asn1ArgList *l) { l->addInteger(65535); }, hex("020300ffff"),
                   readsInteger(65535)},
        WriterCase{"IntegerZeroTakesFourOctets", [](Asn1ArgList *l) { l->addInteger(0); }, hex("020400000000"),
                   readsInteger(0)},
        WriterCase{"IntegerMinusOne", [](Asn1ArgList *l) { l->addInteger(-1); }, hex("0204ffffffff"),
                   readsInteger(-1)},
        WriterCase{"IntegerMinusTwoTakesFourOctets", [](Asn1ArgList *l) { l->addInteger(-2); }, hex("0204fffffffe"),
                   readsInteger(-2)},
        WriterCase{"IntegerMaximum", [](Asn1ArgList *l) { l->addInteger(std::numeric_limits<int>::max()); },
                   hex("02047fffffff"), readsInteger(std::numeric_limits<int>::max())},
        WriterCase{"Enumerated2", [](Asn1ArgList *l) { l->addEnumerated(2); }, hex("0a0102"),
                   [](const Asn1ArgList &list) {
                       // An ENUMERATED has the content form of an INTEGER and differs in its
                       // identifier, 0A instead of 02.
                       int value = 0;
                       EXPECT_TRUE(list.getEnumerated(0, &value));
                       EXPECT_EQ(value, 2);
                   }},
        WriterCase{"EmptyOctetString", [](Asn1ArgList *l) { l->addOctetString(QByteArray()); }, hex("0400"),
                   readsText(QString())},
        WriterCase{"Text200", [](Asn1ArgList *l) { l->addOctetString(QString(200, QLatin1Char('a'))); },
                   hex("0481c8") + QByteArray(200, 'a'), readsText(QString(200, QLatin1Char('a')))},
        WriterCase{"Octets300", [](Asn1ArgList *l) { l->addOctetString(QByteArray(300, 'b')); },
                   hex("0482012c") + QByteArray(300, 'b'),
                   [](const Asn1ArgList &list) {
                       QByteArray value;
                       EXPECT_TRUE(list.getOctetString(0, &value));
                       EXPECT_EQ(value, QByteArray(300, 'b'));
                   }},
        WriterCase{"Octets70000", [](Asn1ArgList *l) { l->addOctetString(QByteArray(70000, 'c')); },
                   hex("048400011170") + QByteArray(70000, 'c'), {}},
        WriterCase{"CyrillicTextLengthIsUtf8Size", [](Asn1ArgList *l) { l->addOctetString(kCyrillic); },
                   hex("0406") + kCyrillic.toUtf8(), readsText(kCyrillic)},
        WriterCase{"TextTurningNonAsciiAtItsEnd",
                   [](Asn1ArgList *l) { l->addOctetString(QString::fromUtf8("cn=Jos\xc3\xa9")); },
                   hex("0408") + QByteArray("cn=Jos\xc3\xa9"), readsText(QString::fromUtf8("cn=Jos\xc3\xa9"))},
        WriterCase{"ApplicationElement",
                   [](Asn1ArgList *l) {
                       // The content is written as given and not checked: 61 62 would be an
                       // element announcing 98 octets. The row still parses, because fromByteArray
                       // splits only the top level and does not look inside a constructed element.
                       l->addElement(Asn1Identifier(Asn1TagClass::Application, true, 4), QByteArrayView("ab", 2));
                   },
                   hex("64026162"), {}},
        WriterCase{"ContextTextTag0", [](Asn1ArgList *l) { l->addContextSpecific(0, QStringLiteral("pw")); },
                   hex("80027077"), {}, false},
        WriterCase{"ContextCyrillicText", [](Asn1ArgList *l) { l->addContextSpecific(7, kCyrillic); },
                   hex("8706") + kCyrillic.toUtf8(), {}},
        WriterCase{"ContextListTag3", [](Asn1ArgList *l) { l->addContextSpecific(3, integerSeven()); },
                   hex("a303020107"), {}},
        WriterCase{"ContextListTag31", [](Asn1ArgList *l) { l->addContextSpecific(31, integerSeven()); },
                   hex("bf1f03020107"), {}},
        WriterCase{"Sequence", [](Asn1ArgList *l) { l->addSequence(integerSeven()); }, hex("3003020107"),
                   [](const Asn1ArgList &list) {
                       // ASSERT_TRUE returns from this lambda only, which is enough to keep the
                       // checks below from reading an unfilled list.
                       Asn1ArgList nested;
                       int value = 0;
                       ASSERT_TRUE(list.getSequence(0, &nested));
                       EXPECT_EQ(nested.count(), 1);
                       EXPECT_TRUE(nested.getInteger(0, &value));
                       EXPECT_EQ(value, 7);
                   }},
        WriterCase{"EmptySet", [](Asn1ArgList *l) { l->addSet(Asn1ArgList()); }, hex("3100"),
                   [](const Asn1ArgList &list) {
                       // Starts with one element, so a count of 0 afterwards proves that getSet
                       // replaced the list and did not merely succeed.
                       Asn1ArgList nested = integerSeven();
                       EXPECT_TRUE(list.getSet(0, &nested));
                       EXPECT_EQ(nested.count(), 0);
                   }},
        WriterCase{"ElementsBackToBack",
                   [](Asn1ArgList *l) {
                       l->addInteger(5);
                       l->addOctetString(QByteArray("ab"));
                   },
                   hex("020105 04026162"),
                   [](const Asn1ArgList &list) {
                       // The second element starts at offset 3, right after 02 01 05; a wrong
                       // offset would give other octets here.
                       QByteArray second;
                       EXPECT_TRUE(list.getElement(1, true, &second));
                       EXPECT_EQ(second, hex("04026162"));
                   }}),
    rowName<WriterCase>);

// getElement works on any identifier: element 0 is a SEQUENCE of five octets, or three without its
// header, and element 1 a BOOLEAN whose content is the single octet FF.
TEST(Asn1ArgListTest, GetElementGivesWholeOctetsOrContent)
{
    Asn1ArgList list;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(hex("3003020107 0101ff"), &list));
    QByteArray octets;
    EXPECT_TRUE(list.getElement(0, true, &octets));
    EXPECT_EQ(octets, hex("3003020107"));
    EXPECT_TRUE(list.getElement(0, false, &octets));
    EXPECT_EQ(octets, hex("020107"));
    EXPECT_TRUE(list.getElement(1, false, &octets));
    EXPECT_EQ(octets, hex("ff"));
}

// Equal data addresses, not just equal octets, show that neither parsing nor toByteArray copied
// the buffer when the list spans all of it.
TEST(Asn1ArgListTest, ParsingSharesTheCallersBuffer)
{
    const QByteArray bytes = hex("3003020107 020105");
    Asn1ArgList list;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(bytes, &list));
    EXPECT_EQ(list.toByteArray().constData(), bytes.constData());
}

// The nested list is the window of octets 2 to 4 in the shared buffer. Growing in place would
// overwrite the 02 01 05 that follows, so it has to move to its own copy first.
TEST(Asn1ArgListTest, ANestedListGrowsIntoItsOwnCopy)
{
    const QByteArray bytes = hex("3003020107 020105");
    Asn1ArgList list;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(bytes, &list));
    Asn1ArgList nested;
    ASSERT_TRUE(list.getSequence(0, &nested));
    nested.addBoolean(true);
    EXPECT_EQ(nested.toByteArray(), hex("020107 0101ff"));
    // Making room first takes the copy as well.
    Asn1ArgList reserved;
    ASSERT_TRUE(list.getSequence(0, &reserved));
    // Reserving must carry the three octets over and add no element; the append after it then
    // lands directly behind them.
    reserved.reserve(64, 4);
    EXPECT_EQ(reserved.toByteArray(), hex("020107"));
    reserved.addNull();
    EXPECT_EQ(reserved.toByteArray(), hex("020107 0500"));
    EXPECT_EQ(reserved.count(), 2);
    // Neither growth may show through in the parent list or in the caller's array, which both
    // still refer to the original buffer.
    EXPECT_EQ(list.toByteArray(), bytes);
    EXPECT_EQ(bytes, hex("3003020107 020105"));
}

// Grows a list to ten elements, past the four offsets held in place, and after each step reads all
// of them from a written, a parsed and a reserved list.
TEST(Asn1ArgListTest, EveryElementStaysReachableAsTheListGrows)
{
    Asn1ArgList written;
    for (int value = 0; value < 10; ++value) {
        // Zero takes six octets and the others three, so the offsets run 0, 6, 9, 12 and cannot be
        // guessed from the index alone.
        written.addInteger(value);
        Asn1ArgList parsed;
        ASSERT_TRUE(Asn1ArgList::fromByteArray(written.toByteArray(), &parsed));
        Asn1ArgList reserved = parsed;
        // With two to four elements, room for three more passes the in-place limit while the count
        // has not. Offsets must still be looked up by the count, not by the room reserved.
        reserved.reserve(16, 3);
        for (const Asn1ArgList *list : {&written, &parsed, &reserved}) {
            ASSERT_EQ(list->count(), value + 1);
            for (int index = 0; index <= value; ++index) {
                int read = -1;
                EXPECT_TRUE(list->getInteger(index, &read)) << value << " " << index;
                EXPECT_EQ(read, index);
            }
        }
        // At four elements this append is the fifth, where the offsets move from the inline array
        // to m_offsets; reading it back checks that the new offset went to the right place.
        reserved.addNull();
        QByteArray last;
        EXPECT_TRUE(reserved.getElement(value + 1, true, &last));
        EXPECT_EQ(last, hex("0500"));
    }
}

TEST(Asn1ArgListTest, GetContentSplitsAnyConstructedElement)
{
    Asn1ArgList list;
    // Element 1 holds 02 01, an INTEGER whose one content octet is missing. The next octet in the
    // buffer is the 8A of element 2, so splitting must stop at the content's end and fail, not
    // borrow it.
    ASSERT_TRUE(Asn1ArgList::fromByteArray(hex("6403020107 a1020201 8a00"), &list));
    Asn1Identifier identifier;
    Asn1ArgList content;
    ASSERT_TRUE(list.getContent(0, &identifier, &content));
    EXPECT_EQ(identifier, Asn1Identifier(Asn1TagClass::Application, true, 4));
    int value = 0;
    EXPECT_TRUE(content.getInteger(0, &value));
    EXPECT_EQ(value, 7);

    // Content that is no run of complete elements, and indexes outside the list, leave both outputs.
    for (const qint64 index : {qint64(1), qint64(-1), qint64(3)}) {
        EXPECT_FALSE(list.getContent(index, &identifier, &content)) << index;
        EXPECT_EQ(identifier, Asn1Identifier(Asn1TagClass::Application, true, 4));
        EXPECT_EQ(content.toByteArray(), hex("020107"));
    }
    // A primitive element's octets are split like any other content.
    ASSERT_TRUE(list.getContent(2, &identifier, &content));
    // 8A is class 2, primitive, tag number 10. Its empty content is a valid run of zero elements,
    // so the read succeeds and replaces the earlier content.
    EXPECT_EQ(identifier, Asn1Identifier(Asn1TagClass::ContextSpecific, false, 10));
    EXPECT_EQ(content.count(), 0);
}

// The argument may be the very list that grows, or share its buffer, so the writer must take the
// content as it was before the header was appended.
TEST(Asn1ArgListTest, AListCanBeNestedInItself)
{
    Asn1ArgList list = integerSeven();
    list.addSequence(list);
    // By now the list holds 3 + 5 = 8 octets, hence 31 08 around a copy of both elements.
    list.addSet(list);
    EXPECT_EQ(list.toByteArray(), hex("020107 3003020107 3108020107 3003020107"));

    // A list read out of a buffer, growing with a sibling list of the same buffer.
    Asn1ArgList parsed;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(hex("3003020107 3003020105"), &parsed));
    Asn1ArgList first;
    Asn1ArgList second;
    ASSERT_TRUE(parsed.getSequence(0, &first) && parsed.getSequence(1, &second));
    // Both lists are windows of one buffer, octets 2 to 4 and 7 to 9. The first moves to its own
    // copy as it grows, while the second must still read from the original.
    first.addSequence(second);
    first.addSequence(first);
    EXPECT_EQ(first.toByteArray(), hex("020107 3003020105 3008020107 3003020105"));
}

// The integer reader: two's complement of 1 to 4 octets sign-extended, or 5 octets led by 00.
struct IntegerContentCase
{
    const char *name;
    const char *hexElement;
    bool valid;
    // Ignored when valid is false.
    int value;
};

class Asn1ArgListIntegerContentTest : public testing::TestWithParam<IntegerContentCase>
{
};

TEST_P(Asn1ArgListIntegerContentTest, ReadsAsSignedNumber)
{
    const IntegerContentCase &row = GetParam();
    Asn1ArgList list;
    // Each row is a complete element, even the one without content: the rules for integer contents
    // are applied by getInteger, not by the parser.
    ASSERT_TRUE(Asn1ArgList::fromByteArray(hex(row.hexElement), &list));
    // A number no row expects, so it shows both a missing write on success and a stray one on
    // failure.
    int value = 12345;
    EXPECT_EQ(list.getInteger(0, &value), row.valid);
    EXPECT_EQ(value, row.valid ? row.value : 12345);
}

// One octet C8 is 200 - 256 = -56, and FF 38 is 65336 - 65536 = -200. Five octets pass only with a
// leading 00, and the lower 32 bits are then taken as an int: 00 FF FF FF FF gives -1 and 00 80 00
// 00 00 the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, Asn1ArgListIntegerContentTest,
    testing::Values(IntegerContentCase{"NoOctets", "0200", false, 0},
                    IntegerContentCase{"OneOctetPositive", "02017f", true, 127},
                    IntegerContentCase{"OneOctetNegative", "0201c8", true, -56},
                    IntegerContentCase{"TwoOctets", "020200c8", true, 200},
                    IntegerContentCase{"TwoOctetsNegative", "0202ff38", true, -200},
                    IntegerContentCase{"ThreeOctets", "0203010000", true, 65536},
                    IntegerContentCase{"ThreeOctetsLeadingZero", "0203008000", true, 32768},
                    IntegerContentCase{"ThreeOctetsNegative", "0203ff7fff", true, -32769},
                    IntegerContentCase{"FourOctetsAllOnes", "0204ffffffff", true, -1},
                    IntegerContentCase{"FourOctetsZero", "020400000000", true, 0},
                    IntegerContentCase{"FiveOctetsUnsigned", "020500ffffffff", true, -1},
                    IntegerContentCase{"FiveOctetsHighBit", "02050080000000", true, std::numeric_limits<int>::min()},
                    IntegerContentCase{"FiveOctetsWithoutLeadingZero", "02050100000000", false, 0},
                    IntegerContentCase{"SixOctets", "0206000000000001", false, 0}),
    rowName<IntegerContentCase>);

// The written size changes near powers of two, so each power is tried with both neighbours and
// with either sign: bit 8 gives 255, 256, 257 and their negatives.
TEST(Asn1ArgListTest, IntegersRoundTripAroundEveryPowerOfTwo)
{
    QList<qint64> values = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // Computed in 64 bits, because 1 << 31 and the negated minimum do not fit in an int.
    for (int bit = 1; bit < 32; ++bit) {
        for (qint64 neighbour = (qint64(1) << bit) - 1; neighbour <= (qint64(1) << bit) + 1; ++neighbour) {
            values.append(neighbour);
            values.append(-neighbour);
        }
    }
    for (const qint64 wide : values) {
        // Drops what bit 31 adds beyond the int range, such as 2147483648, but keeps -2147483648.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            continue;
        const int value = int(wide);
        Asn1ArgList written;
        written.addInteger(value);
        // Placed second so that its offset depends on the size chosen for the integer before it.
        written.addEnumerated(value);
        Asn1ArgList parsed;
        ASSERT_TRUE(Asn1ArgList::fromByteArray(written.toByteArray(), &parsed)) << value;
        int integer = ~value;
        int enumerated = ~value;
        EXPECT_TRUE(parsed.getInteger(0, &integer));
        EXPECT_TRUE(parsed.getEnumerated(1, &enumerated));
        EXPECT_EQ(integer, value);
        EXPECT_EQ(enumerated, value);
    }
}

// Every reader of the list, with an output set beforehand, so that a row can check it stayed unchanged.
enum class Reader {
    // Stands for fromByteArray, which takes no index; it is therefore left out of
    // kEveryIndexedReader.
    Parse,
    Integer,
    Enumerated,
    OctetBytes,
    OctetText,
    OctetView,
    Sequence,
    Set,
    WholeElement,
    ElementContent
};

const QList<Reader> kEveryIndexedReader = {Reader::Integer,  Reader::Enumerated, Reader::OctetBytes,
                                           Reader::OctetText, Reader::OctetView,  Reader::Sequence, Reader::Set,
                                           Reader::WholeElement, Reader::ElementContent};

// Runs the reader and returns whether it failed with its output left as it was.
testing::AssertionResult failsLeavingOutput(Reader reader, const QByteArray &octets, qint64 index)
{
    // Output for the parser and for the readers of nested lists, preset to one element that a
    // failed call must leave in place.
    Asn1ArgList target;
    target.addInteger(99);
    const Asn1ArgList before = target;
    if (reader == Reader::Parse) {
        if (Asn1ArgList::fromByteArray(octets, &target))
            return testing::AssertionFailure() << "parsed";
        // Equality covers the octets only, so the count is checked as well to catch a change in
        // the offsets.
        if (!(target == before) || target.count() != 1)
            return testing::AssertionFailure() << "target changed";
        return testing::AssertionSuccess();
    }
    Asn1ArgList list;
    if (!Asn1ArgList::fromByteArray(octets, &list))
        return testing::AssertionFailure() << "the row's octets do not parse";
    int number = 7;
    QByteArray bytes("keep");
    QString text = QStringLiteral("keep");
    QByteArrayView view("keep");
    bool read = false;
    // Parse has returned above; its case is there only so that the switch names every enumerator.
    switch (reader) {
    case Reader::Integer: read = list.getInteger(index, &number); break;
    case Reader::Enumerated: read = list.getEnumerated(index, &number); break;
    case Reader::OctetBytes: read = list.getOctetString(index, &bytes); break;
    case Reader::OctetText: read = list.getOctetString(index, &text); break;
    case Reader::OctetView: read = list.getOctetString(index, &view); break;
    case Reader::Sequence: read = list.getSequence(index, &target); break;
    case Reader::Set: read = list.getSet(index, &target); break;
    case Reader::WholeElement: read = list.getElement(index, true, &bytes); break;
    case Reader::ElementContent: read = list.getElement(index, false, &bytes); break;
    case Reader::Parse: break;
    }
    if (read)
        return testing::AssertionFailure() << "read succeeded";
    // Checks all the outputs, not just the one handed to the reader.
    if (number != 7 || bytes != "keep" || text != QStringLiteral("keep") || view != "keep" || !(target == before))
        return testing::AssertionFailure() << "output changed";
    return testing::AssertionSuccess();
}

// One read that must fail, on octets that parse as a list unless the reader is Parse itself.
struct ReaderFailureCase
{
    const char *name;
    Reader reader;
    const char *hexOctets;
    qint64 index;
    // The exact text of the one Critical message expected, or null when the failure must be
    // silent.
    const char *criticalLine;
};

class Asn1ArgListReaderFailureTest : public testing::TestWithParam<ReaderFailureCase>
{
};

TEST_P(Asn1ArgListReaderFailureTest, FailsAndLeavesOutput)
{
    const ReaderFailureCase &row = GetParam();
    // Set up before the read, so that messages logged during it are captured.
    LogCapture log;
    EXPECT_TRUE(failsLeavingOutput(row.reader, hex(row.hexOctets), row.index));
    if (row.criticalLine) {
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.criticalLine)});
    }
    // Counting also rejects extra messages next to the expected one; the captured texts are
    // printed on a mismatch.
    EXPECT_EQ(log.count(), row.criticalLine ? 1 : 0) << log.texts().join('\n').toStdString();
}

// Lengths 80000000 and FFFFFFFF would turn negative in a 32-bit int and slip past a check against
// the single octet left. 70 has the tag number of SEQUENCE but the Application class, and 24 is an
// OCTET STRING in constructed form, so both differ from the expected identifier. In 31 02 04 80
// the outer list parses without a message; the indefinite length is met only when getSet splits
// the content.
INSTANTIATE_TEST_SUITE_P(
    Cases, Asn1ArgListReaderFailureTest,
    testing::Values(
        ReaderFailureCase{"TagZero", Reader::Parse, "0000", 0, nullptr},
        ReaderFailureCase{"TagNumberContinued", Reader::Parse, "1f810100", 0, nullptr},
        ReaderFailureCase{"LoneHighTagMarker", Reader::Parse, "1f", 0, nullptr},
        ReaderFailureCase{"IndefiniteLength", Reader::Parse, "3080", 0, "Unsupported Length octets number: 0"},
        ReaderFailureCase{"FiveLengthOctets", Reader::Parse, "04850000000001 61", 0,
                          "Unsupported Length octets number: 5"},
        ReaderFailureCase{"FourLengthOctetsCutShort", Reader::Parse, "04840000", 0, nullptr},
        ReaderFailureCase{"TruncatedLastElement", Reader::Parse, "020105 040261", 0, nullptr},
        ReaderFailureCase{"TrailingOctet", Reader::Parse, "020105 04", 0, nullptr},
        ReaderFailureCase{"LengthOfTwoToThe31", Reader::Parse, "048480000000 61", 0, nullptr},
        ReaderFailureCase{"LengthOfTwoToThe32MinusOne", Reader::Parse, "0484ffffffff 61", 0, nullptr},
        ReaderFailureCase{"IntegerReaderOnEnumerated", Reader::Integer, "0a0102", 0, nullptr},
        ReaderFailureCase{"IntegerReaderOnOctetString", Reader::Integer, "040105", 0, nullptr},
        ReaderFailureCase{"EnumeratedReaderOnInteger", Reader::Enumerated, "020102", 0, nullptr},
        ReaderFailureCase{"OctetBytesReaderOnSequence", Reader::OctetBytes, "3000", 0, nullptr},
        ReaderFailureCase{"OctetTextReaderOnContextText", Reader::OctetText, "870161", 0, nullptr},
        ReaderFailureCase{"OctetViewReaderOnSequence", Reader::OctetView, "3000", 0, nullptr},
        ReaderFailureCase{"OctetTextReaderOnConstructedString", Reader::OctetText, "2403040161", 0, nullptr},
        ReaderFailureCase{"SequenceReaderOnSet", Reader::Sequence, "3100", 0, nullptr},
        ReaderFailureCase{"SequenceReaderOnApplication16", Reader::Sequence, "7000", 0, nullptr},
        ReaderFailureCase{"SetReaderOnSequence", Reader::Set, "3000", 0, nullptr},
        ReaderFailureCase{"SequenceOfIncompleteElements", Reader::Sequence, "30020205", 0, nullptr},
        ReaderFailureCase{"SetWithIndefiniteInside", Reader::Set, "31020480", 0,
                          "Unsupported Length octets number: 0"},
        ReaderFailureCase{"IntegerOfSixOctets", Reader::Integer, "0206000000000001", 0, nullptr}),
    rowName<ReaderFailureCase>);

TEST(Asn1ArgListTest, EveryReaderFailsOutsideTheIndexes)
{
    // One element that each reader in turn would accept at index 0, and an empty list.
    const QList<QByteArray> lists = {hex("020105"), hex("0a0105"), hex("040105"), hex("3000"), hex("3100"),
                                     QByteArray()};
    for (const QByteArray &octets : lists) {
        for (const Reader reader : kEveryIndexedReader) {
            // The second index is the first one past the end: 1 for a single element, 0 for the
            // empty list.
            for (const qint64 index : {qint64(-1), qint64(octets.isEmpty() ? 0 : 1)})
                EXPECT_TRUE(failsLeavingOutput(reader, octets, index))
                    << octets.toHex().constData() << " reader " << int(reader) << " index " << index;
        }
    }
}

// Two elements of different type and size must each come back whole, without octets of the other.
TEST(Asn1ArgListTest, SplitsIntoCompleteElements)
{
    Asn1ArgList list;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(hex("020105 04026162"), &list));
    EXPECT_EQ(list.count(), 2);
    QByteArray first;
    QByteArray second;
    EXPECT_TRUE(list.getElement(0, true, &first));
    EXPECT_TRUE(list.getElement(1, true, &second));
    EXPECT_EQ(first, hex("020105"));
    EXPECT_EQ(second, hex("04026162"));

    // Empty input is a success with no elements, and it replaces the two read before.
    ASSERT_TRUE(Asn1ArgList::fromByteArray(QByteArray(), &list));
    EXPECT_EQ(list.count(), 0);
}

// Neither length form comes from the writers: 83 01 11 70 is 70000 in three octets, and 81 05
// spends an extra octet on a length that fits the short form.
TEST(Asn1ArgListTest, AcceptsThreeOctetAndNonMinimalLengths)
{
    Asn1ArgList list;
    const QByteArray big(70000, 'p');
    ASSERT_TRUE(Asn1ArgList::fromByteArray(hex("04830111 70") + big + hex("048105 6162636465"), &list));
    QByteArray value;
    EXPECT_TRUE(list.getOctetString(0, &value));
    EXPECT_EQ(value, big);
    // This element starts at 5 + 70000 = 70005, which comes out right only if the header size is
    // taken from the octets read, not from the shortest form.
    EXPECT_TRUE(list.getOctetString(1, &value));
    EXPECT_EQ(value, QByteArray("abcde"));
}

TEST(Asn1ArgListTest, OctetStringViewLiesInTheParsedBuffer)
{
    // Kept in a named array for the whole test, since the view read below points into its buffer.
    const QByteArray octets = hex("3007 0403616263 0400");
    Asn1ArgList outer;
    Asn1ArgList list;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(octets, &outer));
    ASSERT_TRUE(outer.getSequence(0, &list));
    EXPECT_EQ(outer.size(), 9);
    EXPECT_EQ(list.size(), 7);
    QByteArrayView value;
    ASSERT_TRUE(list.getOctetString(0, &value));
    EXPECT_EQ(value, "abc");
    // Two octets of SEQUENCE header and two of string header come before the text, so it starts at
    // offset 4 of the original array, two levels down and still uncopied.
    EXPECT_EQ(value.data(), octets.constData() + 4);
    ASSERT_TRUE(list.getOctetString(1, &value));
    EXPECT_TRUE(value.isEmpty());
}

// `depth` SEQUENCEs, each holding the next, around one INTEGER 7.
QByteArray nestedSequences(int depth)
{
    QList<QByteArray> headers;
    // The size of what the next header encloses, beginning with the three octets of the INTEGER.
    quint32 size = 3;
    // Works from the inside out, because each length needs the size of everything below it: 30 03
    // makes the size 5, then 30 05 makes it 7. From 128 octets on, headers become longer, so their
    // real size is added.
    for (int level = 0; level < depth; ++level) {
        QByteArray header = Asn1Identifier::Sequence.toByteArray();
        header.append(Asn1Length(size).toByteArray());
        // Prepended because the header built last is the outermost and has to come first.
        headers.prepend(header);
        size += quint32(header.size());
    }
    QByteArray octets;
    for (const QByteArray &header : headers)
        octets.append(header);
    return octets + hex("020107");
}

// Tests both sides of MaxNestingDepth: 64 SEQUENCEs are opened, while one more makes describe fail
// with its output untouched.
TEST(Asn1ArgListTest, DescribeOpensSixtyFourLevelsAndFailsBelow)
{
    Asn1ArgList list;
    QString text = QStringLiteral("unchanged");
    ASSERT_TRUE(Asn1ArgList::fromByteArray(nestedSequences(64), &list));
    EXPECT_TRUE(list.describe(&text));
    // The INTEGER lies below the last SEQUENCE, so its octets appear only if every level was
    // opened.
    EXPECT_TRUE(text.contains(QStringLiteral("02 07"))) << text.toStdString();

    text = QStringLiteral("unchanged");
    // 65 is the first depth refused, and 10000 shows that the limit ends the walk early. Parsing
    // accepts both, since it splits just the top level.
    for (const int depth : {65, 10000}) {
        ASSERT_TRUE(Asn1ArgList::fromByteArray(nestedSequences(depth), &list)) << depth;
        EXPECT_FALSE(list.describe(&text)) << depth;
        EXPECT_EQ(text, QStringLiteral("unchanged"));
        EXPECT_EQ(list.toString(), QStringLiteral("Asn1ArgList[Unreadable]"));
    }
}

// The depth limit belongs to describe alone: a caller that opens one level per call gets through
// 10000 of them without recursion.
TEST(Asn1ArgListTest, NestedListsAreReadOneLevelPerCall)
{
    Asn1ArgList list;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(nestedSequences(10000), &list));
    int levels = 0;
    Asn1ArgList inner;
    // Ends at the innermost list, whose element is an INTEGER: getSequence fails there, and list
    // still holds that element for the check below.
    while (list.getSequence(0, &inner)) {
        list = inner;
        ++levels;
    }
    int value = 0;
    EXPECT_EQ(levels, 10000);
    EXPECT_TRUE(list.getInteger(0, &value));
    EXPECT_EQ(value, 7);
}

} // namespace
