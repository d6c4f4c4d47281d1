/*
 * Checks how an ASN.1 identifier (tag class, primitive or constructed form, tag number) turns into
 * octets and back. One table of cases is written, compared with the expected hex and read again; a
 * second table holds inputs the reader must refuse. Reading takes octets off the front of the
 * caller's array, so both suites also check what is left in it. The static assertions cover the
 * same constants at compile time, and a last test covers inequality.
 */
#include "Asn1Identifier.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// The constants must be usable before any static constructor of another file has run.
static_assert(Asn1Identifier::Sequence.tagNumber() == 16 && Asn1Identifier::Sequence.isConstructed());
// 0x30 is the constructed bit 0x20 plus tag number 16.
static_assert(Asn1Identifier::SequenceOctets.size() == 1 && Asn1Identifier::SequenceOctets[0] == '\x30');

struct IdentifierOctetsCase
{
    const char *name;
    Asn1Identifier identifier;
    const char *hexOctets;
};

class Asn1IdentifierOctetsTest : public testing::TestWithParam<IdentifierOctetsCase>
{
};

TEST_P(Asn1IdentifierOctetsTest, WritesAndReadsBack)
{
    const IdentifierOctetsCase &row = GetParam();
    const QByteArray octets = QByteArray::fromHex(row.hexOctets);
    // Comparing spaced hex text rather than raw bytes makes a failure message readable.
    EXPECT_EQ(row.identifier.toByteArray().toHex(' '), octets.toHex(' '));
    EXPECT_EQ(row.identifier.encodedSize(), octets.size());
    // An identifier that cannot be written gives an empty array, so there is nothing to read back.
    if (octets.isEmpty())
        return;

    // The extra octet stands for whatever follows the identifier. It must still be there
    // afterwards, which shows that reading removes exactly the identifier's own octets.
    QByteArray input = octets + QByteArray::fromHex("05");
    const Asn1Identifier read = Asn1Identifier::takeFromByteArray(&input);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, row.identifier) << read.toString().toStdString();
    EXPECT_EQ(input, QByteArray::fromHex("05"));
}

// Tag numbers up to 30 fit in the low five bits: context class 0x80 plus 30 gives 9e. From 31 on
// those bits are all set and the number follows in a second octet, so 0x80 + 0x20 + 0x1f gives bf,
// then 1f. Seven bits end at 127; 128 would need a third octet, and the expected result is no
// octets at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, Asn1IdentifierOctetsTest,
    testing::Values(IdentifierOctetsCase{"Boolean", Asn1Identifier::Boolean, "01"},
                    IdentifierOctetsCase{"Integer", Asn1Identifier::Integer, "02"},
                    IdentifierOctetsCase{"OctetString", Asn1Identifier::OctetString, "04"},
                    IdentifierOctetsCase{"Null", Asn1Identifier::Null, "05"},
                    IdentifierOctetsCase{"Enumerated", Asn1Identifier::Enumerated, "0a"},
                    IdentifierOctetsCase{"Sequence", Asn1Identifier::Sequence, "30"},
                    IdentifierOctetsCase{"Set", Asn1Identifier::Set, "31"},
                    IdentifierOctetsCase{"ApplicationConstructed3",
                                         Asn1Identifier(Asn1TagClass::Application, true, 3), "63"},
                    IdentifierOctetsCase{"ApplicationPrimitive10",
                                         Asn1Identifier(Asn1TagClass::Application, false, 10), "4a"},
                    IdentifierOctetsCase{"ContextPrimitive30",
                                         Asn1Identifier(Asn1TagClass::ContextSpecific, false, 30), "9e"},
                    IdentifierOctetsCase{"ContextConstructed31",
                                         Asn1Identifier(Asn1TagClass::ContextSpecific, true, 31), "bf1f"},
                    IdentifierOctetsCase{"PrivatePrimitive127", Asn1Identifier(Asn1TagClass::Private, false, 127),
                                         "df7f"},
                    IdentifierOctetsCase{"Tag128HasNoOctets", Asn1Identifier(Asn1TagClass::Universal, false, 128),
                                         ""}),
    rowName<IdentifierOctetsCase>);

struct BadIdentifierCase
{
    const char *name;
    const char *hexInput;
};

class Asn1IdentifierRejectTest : public testing::TestWithParam<BadIdentifierCase>
{
};

// A refused read must return the null identifier, whose class reads as -1, and must leave the
// array untouched, so the caller still has the whole input.
TEST_P(Asn1IdentifierRejectTest, GivesNullAndLeavesInput)
{
    const QByteArray original = QByteArray::fromHex(GetParam().hexInput);
    QByteArray input = original;
    const Asn1Identifier read = Asn1Identifier::takeFromByteArray(&input);
    EXPECT_TRUE(read.isNull());
    EXPECT_EQ(read.tagClass(), -1);
    EXPECT_EQ(input, original);
    EXPECT_NE(read, Asn1Identifier::Boolean);
}

// In 1f8101 the top bit of 81 says that the tag number goes on (1 * 128 + 1 = 129), which is
// beyond the two-octet form.
INSTANTIATE_TEST_SUITE_P(Cases, Asn1IdentifierRejectTest,
                         testing::Values(BadIdentifierCase{"Empty", ""}, BadIdentifierCase{"UniversalTagZero", "0000"},
                                         BadIdentifierCase{"ContextConstructedTagZero", "a000"},
                                         BadIdentifierCase{"ApplicationPrimitiveTagZero", "4000"},
                                         BadIdentifierCase{"LoneHighTagMarker", "1f"},
                                         BadIdentifierCase{"TagNumberContinued", "1f8101"},
                                         // A low tag in the two-octet form would shift the length by one octet.
                                         BadIdentifierCase{"LowTagInTwoOctetForm", "1f0500"}),
                         rowName<BadIdentifierCase>);

// Each of the middle three comparisons changes just one property of Sequence, so an operator that
// skipped that property would fail there.
TEST(Asn1IdentifierTest, InequalityComparesClassFormAndNumber)
{
    EXPECT_FALSE(Asn1Identifier::Sequence != Asn1Identifier(Asn1TagClass::Universal, true, 16));
    EXPECT_TRUE(Asn1Identifier::Sequence != Asn1Identifier(Asn1TagClass::Universal, false, 16));
    EXPECT_TRUE(Asn1Identifier::Sequence != Asn1Identifier(Asn1TagClass::Application, true, 16));
    EXPECT_TRUE(Asn1Identifier::Sequence != Asn1Identifier::Set);
    EXPECT_TRUE(Asn1Identifier() != Asn1Identifier::Integer);
}

} // namespace
