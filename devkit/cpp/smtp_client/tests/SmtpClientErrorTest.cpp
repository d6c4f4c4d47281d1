/*
 * Pins down what an error value shows to the outside: its name, its text, its debug form and what
 * it logs. The table covers the known values 0 to 4 and two unknown ones, which must still give
 * readable output and be reported as critical. Two single tests check the exact log message and
 * printing from within a QVariant.
 */
#include "SmtpClientError.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

struct ErrorRow
{
    int value;
    const char *name;
    const char *text;
};

// Google Test finds this by its name and argument type. Without it the row would be printed as raw
// bytes, including pointer values that can change between runs.
void PrintTo(const ErrorRow &row, std::ostream *os)
{
    *os << row.value;
}

class SmtpClientErrorTest : public testing::TestWithParam<ErrorRow>
{
};

TEST_P(SmtpClientErrorTest, HasItsNameTextAndDebugForm)
{
    const ErrorRow row = GetParam();
    const SmtpClientError error = SmtpClientError::fromInt(row.value);
    LogCapture log;
    EXPECT_EQ(error.name(), QString::fromLatin1(row.name));
    EXPECT_EQ(error.errorText(), QString::fromLatin1(row.text));
    QString printed;
    // The temporary QDebug ends with this statement, so the text is complete on the next line.
    QDebug(&printed).nospace() << error;
    EXPECT_EQ(printed, QStringLiteral("SmtpClientError::") + QString::fromLatin1(row.name));
    // Name, text and debug form together log two critical messages for an unknown value such as 7
    // or -2, and none for 0 to 4.
    EXPECT_EQ(log.count(QtCriticalMsg), row.value >= 0 && row.value <= 4 ? 0 : 2) << log.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Values, SmtpClientErrorTest,
                         testing::Values(ErrorRow{0, "NoError", ""},
                                         ErrorRow{1, "ConnectionError", "Connection to SMTP server failed"},
                                         ErrorRow{2, "AuthError", "Authentication to SMTP server failed"},
                                         ErrorRow{3, "SmtpServerError", "SMTP server internal error occurred"},
                                         ErrorRow{4, "InconsistentStateError", "Inconsistent state error"},
                                         ErrorRow{7, "Unknown(7)", "Unhandled case: 7"},
                                         ErrorRow{-2, "Unknown(-2)", "Unhandled case: -2"}));

TEST(SmtpClientErrorLog, UnknownValueIsLoggedAtCriticalWithTheValue)
{
    // Captures before the value is made, so a message from fromInt() would also count and break
    // the comparison with a single entry.
    LogCapture log;
    SmtpClientError::fromInt(7).name();
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected SmtpClientError::m_value: 7")});
}

TEST(SmtpClientErrorVariant, PrintsFromAVariant)
{
    QString printed;
    QDebug(&printed).nospace() << QVariant::fromValue(SmtpClientError(SmtpClientError::AuthError));
    EXPECT_EQ(printed, QStringLiteral("QVariant(SmtpClientError, SmtpClientError::AuthError)"));
}

} // namespace
