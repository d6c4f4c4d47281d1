/*
 * Checks the text printed for QSslError values: the bare type name, one whole error, and a list of
 * errors. Type names are tested from a table of plain numbers. The list test builds its
 * expectation from sslErrorToString, so the layout of a single error is pinned in one test only
 * and the list test covers just the braces and the separators.
 */
#include "RowName.h"
#include "SslErrorText.h"

#include <gtest/gtest.h>

struct TypeNameCase
{
    const char *name;
    // An int rather than the enumerator type, because the rows include 37 and -2, which lie
    // outside the named range and must come back as their own decimal digits.
    int value;
    const char *expected;
};

class SslErrorTypeNameTest : public testing::TestWithParam<TypeNameCase>
{
};

TEST_P(SslErrorTypeNameTest, NamesTheEnumeratorOrPrintsTheNumber)
{
    EXPECT_EQ(sslErrorTypeName(GetParam().value), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SslErrorTypeNameTest,
    testing::Values(TypeNameCase{"First", QSslError::NoError, "NoError"},
                    TypeNameCase{"Expired", QSslError::CertificateExpired, "CertificateExpired"},
                    TypeNameCase{"MisspeltAsQtSpellsIt", QSslError::OcspSigRequred, "OcspSigRequred"},
                    TypeNameCase{"Last", 36, "OcspStatusUnknown"},
                    TypeNameCase{"Unspecified", -1, "UnspecifiedError"},
                    TypeNameCase{"PastTheLast", 37, "37"},
                    TypeNameCase{"NegativeUnknown", -2, "-2"}),
    rowName<TypeNameCase>);

TEST(SslErrorTextTest, OneErrorNamesItsCodeAndDescription)
{
    const QSslError expired(QSslError::CertificateExpired);
    EXPECT_EQ(sslErrorToString(expired),
              QStringLiteral("QSslError[error=CertificateExpired, errorString=") + expired.errorString() + "]");
}

TEST(SslErrorTextTest, ListIsBracedAndCommaSeparated)
{
    const QSslError first(QSslError::CertificateExpired);
    const QSslError second(QSslError::HostNameMismatch);
    EXPECT_EQ(sslErrorsToString({}), "{}");
    EXPECT_EQ(sslErrorsToString({first}), "{" + sslErrorToString(first) + "}");
    EXPECT_EQ(sslErrorsToString({first, second}), "{" + sslErrorToString(first) + ", " + sslErrorToString(second) + "}");
}
