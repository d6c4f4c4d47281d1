/*
 * Checks how ASN.1 lengths are written and read. The write suite expects one fixed encoding for
 * each value and reads it back; the read suite feeds octets directly, including longer forms than
 * the writer picks, and forms that must be refused. Reading consumes the front of the caller's
 * array on success and leaves it alone on failure. The read suite also captures the log, since
 * some refusals must be reported and others must stay silent.
 */
#include "Asn1Length.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct LengthWriteCase
{
    quint32 length;
    const char *hexOctets;
};

class Asn1LengthWriteTest : public testing::TestWithParam<LengthWriteCase>
{
};

TEST_P(Asn1LengthWriteTest, TakesTheShortestFormAndReadsBack)
{
    const LengthWriteCase &row = GetParam();
    const Asn1Length length(row.length);
    EXPECT_EQ(length.toByteArray().toHex(' '), QByteArray::fromHex(row.hexOctets).toHex(' '));

    // The trailing byte plays the part of the content and must survive the read.
    QByteArray input = QByteArray::fromHex(row.hexOctets) + "x";
    const Asn1Length read = Asn1Length::takeFromByteArray(&input);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.length(), row.length);
    EXPECT_EQ(input, QByteArray("x"));
}

// Up to 127 the length is its own single octet; above that the first octet is 0x80 plus the count
// of octets that follow. The writer goes from two octets straight to four, so 65536 is 84 00 01 00
// 00 and not 83 01 00 00.
INSTANTIATE_TEST_SUITE_P(Cases, Asn1LengthWriteTest,
                         testing::Values(LengthWriteCase{0, "00"}, LengthWriteCase{127, "7f"},
                                         LengthWriteCase{128, "8180"}, LengthWriteCase{255, "81ff"},
                                         LengthWriteCase{256, "820100"}, LengthWriteCase{65535, "82ffff"},
                                         LengthWriteCase{65536, "8400010000"}, LengthWriteCase{70000, "8400011170"},
                                         LengthWriteCase{0xFFFFFFFFu, "84ffffffff"}));

// For a row that is not valid, length and lengthOctetsNumber are not compared.
struct LengthReadCase
{
    const char *name;
    const char *hexInput;
    bool valid;
    quint32 length;
    int lengthOctetsNumber;
    // The Critical line expected, or nullptr for none.
    const char *criticalLine;
};

class Asn1LengthReadTest : public testing::TestWithParam<LengthReadCase>
{
};

TEST_P(Asn1LengthReadTest, ReadsSupportedFormsOnly)
{
    const LengthReadCase &row = GetParam();
    // Must exist before the read below, or its messages would be missed.
    LogCapture log;
    const QByteArray original = QByteArray::fromHex(row.hexInput);
    QByteArray input = original;

    const Asn1Length read = Asn1Length::takeFromByteArray(&input);

    EXPECT_EQ(!read.isNull(), row.valid);
    if (row.valid) {
        EXPECT_EQ(read.length(), row.length);
        EXPECT_EQ(read.lengthOctetsNumber(), row.lengthOctetsNumber);
        // The 1 is the leading octet. The short form has no further length octets, so only that
        // one is removed.
        EXPECT_EQ(input, original.mid(1 + row.lengthOctetsNumber));
    } else {
        EXPECT_EQ(read, Asn1Length());
        EXPECT_EQ(input, original);
    }
    if (row.criticalLine) {
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.criticalLine)});
    }
    // Also fails a row that expects no message if anything was logged.
    EXPECT_EQ(log.count(), row.criticalLine ? 1 : 0) << log.texts().join('\n').toStdString();
}

// An unsupported count of octets logs a line, while input that merely ends too early is refused
// quietly. 82012c reads as 1 * 256 + 44 = 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, Asn1LengthReadTest,
    testing::Values(LengthReadCase{"Empty", "", false, 0, -1, nullptr},
                    LengthReadCase{"ShortForm", "05", true, 5, 0, nullptr},
                    LengthReadCase{"NonMinimalOneOctet", "8105", true, 5, 1, nullptr},
                    LengthReadCase{"TwoOctets", "82012c", true, 300, 2, nullptr},
                    // Minimal encoders use three octets for 64 KiB to 16 MiB.
                    LengthReadCase{"ThreeOctets", "83010000", true, 65536, 3, nullptr},
                    LengthReadCase{"FourOctets", "8400011170", true, 70000, 4, nullptr},
                    LengthReadCase{"Indefinite", "80", false, 0, -1, "Unsupported Length octets number: 0"},
                    LengthReadCase{"FiveOctets", "850000000001", false, 0, -1, "Unsupported Length octets number: 5"},
                    LengthReadCase{"FourOctetsCutShort", "840000", false, 0, -1, nullptr},
                    LengthReadCase{"ThreeOctetsCutShort", "8301", false, 0, -1, nullptr}),
    rowName<LengthReadCase>);

} // namespace
