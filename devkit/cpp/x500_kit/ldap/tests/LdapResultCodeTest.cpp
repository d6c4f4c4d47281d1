/*
 * Checks the names, validation and text form of LDAP result codes against a handwritten table,
 * then the null and filled states of a whole result. The first test walks a range of integers
 * wider than the table, so gaps such as 9 and 15 are tested like the listed codes, and settles the
 * totals against the captured log.
 */
#include "LdapResult.h"
#include "LdapResultCode.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(LdapResultCodeTest, NamesEveryCodeOfTheTable)
{
    const QList<QPair<int, const char *>> table = {
        {0, "Success"}, {1, "OperationsError"}, {2, "ProtocolError"}, {3, "TimeLimitExceeded"},
        {4, "SizeLimitExceeded"}, {5, "CompareFalse"}, {6, "CompareTrue"}, {7, "AuthMethodNotSupported"},
        {8, "StrongerAuthRequired"}, {10, "Referral"}, {11, "AdminLimitExceeded"},
        {12, "UnavailableCriticalExtension"}, {13, "ConfidentialityRequired"}, {14, "SaslBindInProgress"},
        {16, "NoSuchAttribute"}, {17, "UndefinedAttributeType"}, {18, "InappropriateMatching"},
        {19, "ConstraintViolation"}, {20, "AttributeOrValueExists"}, {21, "InvalidAttributeSyntax"},
        {32, "NoSuchObject"}, {33, "AliasProblem"}, {34, "InvalidDNSyntax"}, {36, "AliasDereferencingProblem"},
        {48, "InappropriateAuthentication"}, {49, "InvalidCredentials"}, {50, "InsufficientAccessRights"},
        {51, "Busy"}, {52, "Unavailable"}, {53, "UnwillingToPerform"}, {54, "LoopDetect"},
        {64, "NamingViolation"}, {65, "ObjectClassViolation"}, {66, "NotAllowedOnNonLeaf"},
        {67, "NotAllowedOnRDN"}, {68, "EntryAlreadyExists"}, {69, "ObjectClassModsProhibited"},
        {71, "AffectsMultipleDSAs"}, {80, "Other"}};
    ASSERT_EQ(table.size(), 39);
    // Must exist before the sweep starts, because the counts after the loop cover the critical
    // messages of the whole sweep.
    LogCapture log;
    int known = 0;
    // From -1 to 300 makes 302 values; 39 have a row, so 263 must be refused.
    for (int value = -1; value <= 300; ++value) {
        const LdapResultCode code(value);
        const auto row =
            std::find_if(table.cbegin(), table.cend(), [value](const auto &entry) { return entry.first == value; });
        // A value without a row is named by its own digits: 9 gives "9" and prints as "9 (9)",
        // while 49 prints as "InvalidCredentials (49)".
        const QString name = row == table.cend() ? QString::number(value) : QString::fromLatin1(row->second);
        EXPECT_EQ(code.name(), name) << value;
        EXPECT_EQ(code.isKnown(), row != table.cend()) << value;
        EXPECT_EQ(code.toString(), name + QStringLiteral(" (") + QString::number(value) + QLatin1Char(')'));
        // Preset to Busy to show that a refused value leaves the target untouched: after
        // fromInt(9) it still reads 51.
        LdapResultCode filled(LdapResultCode::Busy);
        EXPECT_EQ(LdapResultCode::fromInt(value, &filled), row != table.cend()) << value;
        EXPECT_EQ(filled.value(), row != table.cend() ? value : int(LdapResultCode::Busy));
        known += row != table.cend() ? 1 : 0;
    }
    EXPECT_EQ(known, 39);
    // Only fromInt, asked to validate, complains; naming an unknown code does not.
    EXPECT_EQ(log.count(QtCriticalMsg), 302 - 39);
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Unexpected value: 9")));
}

TEST(LdapResultCodeTest, NullResultHasCodeOtherAndEmptyTexts)
{
    const LdapResult null;
    EXPECT_TRUE(null.isNull());
    // An unset result reads as 80 rather than 0, so looking at the code alone does not mistake it
    // for Success.
    EXPECT_EQ(null.code().value(), LdapResultCode::Other);
    EXPECT_TRUE(null.dn().isEmpty());
    EXPECT_TRUE(null.diagnosticMessage().isEmpty());
    const LdapResult result(LdapResultCode(LdapResultCode::InvalidCredentials), QStringLiteral("dc=x"),
                            QStringLiteral("bad"));
    EXPECT_FALSE(result.isNull());
    EXPECT_EQ(result.toString(), QStringLiteral("m_code=InvalidCredentials (49), m_dn=dc=x, m_diagnosticMessage=bad"));
}

} // namespace
