/*
 * Checks the byte form of ResponseError and its debug text. Valid errors are written, compared
 * with fixed bytes and read back; damaged or unusual bytes are then read to see which error and
 * which log lines result. The reader gives a ResponseError in each of these cases, so the log
 * lines are part of what is tested.
 */
#include "core/ResponseError.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

using client_server_protocol::ResponseError;
using client_server_protocol::ResponseErrorCode;

namespace {

// NoError is written as an empty byte array, so the text "x" has nowhere to go and reading back
// gives the default error.
TEST(ResponseErrorTest, NoErrorHasNoBytesAndLosesItsText)
{
    const ResponseError error(ResponseErrorCode::NoError, QStringLiteral("x"));
    EXPECT_TRUE(error.toByteArray().isEmpty());
    EXPECT_EQ(ResponseError::fromByteArray(error.toByteArray()), ResponseError());
}

struct ErrorBytesCase
{
    const char *name;
    ResponseError error;
    const char *hexBytes;
};

class ResponseErrorBytesTest : public testing::TestWithParam<ErrorBytesCase>
{
};

// The fixed bytes are needed besides the round trip: a change made to writer and reader alike
// would still read back correctly but break the format.
TEST_P(ResponseErrorBytesTest, WritesCodeAndTextAndReadsThemBack)
{
    const ErrorBytesCase &c = GetParam();
    LogCapture log;
    EXPECT_EQ(c.error.toByteArray().toHex(), QByteArray(c.hexBytes));
    EXPECT_EQ(ResponseError::fromByteArray(c.error.toByteArray()), c.error);
    EXPECT_EQ(log.count(), 0);
}

// The length in front of the text counts UTF-8 bytes, not characters: "ü" is one character but has
// length 2. An empty text is still written, with length 0.
INSTANTIATE_TEST_SUITE_P(Errors, ResponseErrorBytesTest,
    testing::Values(ErrorBytesCase{"CommonErrorWithText", ResponseError::commonError("x"), "0201" "1a01000000" "78"},
                    ErrorBytesCase{"CommonErrorWithoutText", ResponseError::commonError(""), "0201" "1a00000000"},
                    ErrorBytesCase{"ServerErrorWithUtf8Text", ResponseError(ResponseErrorCode::ServerError, "ü"),
                                   "0203" "1a02000000" "c3bc"},
                    ErrorBytesCase{"ClientError", ResponseError(ResponseErrorCode::ClientError, "no"),
                                   "0202" "1a02000000" "6e6f"}),
    rowName<ErrorBytesCase>);

struct LenientReadCase
{
    const char *name;
    const char *hexBytes;
    ResponseError expected;
    QStringList logLines;
};

class ResponseErrorLenientReadTest : public testing::TestWithParam<LenientReadCase>
{
};

// Log lines are compared by their beginning only, since some go on with a dump of the reader's
// state.
TEST_P(ResponseErrorLenientReadTest, MalformedItemsStillGiveAnError)
{
    const LenientReadCase &c = GetParam();
    LogCapture log;
    EXPECT_EQ(ResponseError::fromByteArray(QByteArray::fromHex(c.hexBytes)), c.expected);
    const QStringList critical = log.texts(QtCriticalMsg);
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(critical.size(), c.logLines.size()) << critical.join('\n').toStdString();
    for (qsizetype i = 0; i < critical.size(); ++i)
        EXPECT_TRUE(critical[i].startsWith(c.logLines[i])) << critical[i].toStdString();
}

// A code outside the table becomes CommonError and keeps its text; the code byte is signed, so ff
// is reported as -1. A missing text, swapped items or a length of 5 with one byte left give the
// default error and a critical line. Unlike the writer, the reader keeps a text that comes with
// NoError.
INSTANTIATE_TEST_SUITE_P(Items, ResponseErrorLenientReadTest,
    testing::Values(
        LenientReadCase{"Empty", "", ResponseError(), {}},
        LenientReadCase{"CodeOutsideTheTableBecomesCommonError", "0205" "1a01000000" "79",
                        ResponseError(ResponseErrorCode::CommonError, "y"), {"Unexpected value: 5"}},
        LenientReadCase{"NegativeCodeByte", "02ff" "1a00000000", ResponseError::commonError(""),
                        {"Unexpected value: -1"}},
        LenientReadCase{"NoErrorMayCarryAText", "0200" "1a01000000" "78",
                        ResponseError(ResponseErrorCode::NoError, "x"), {}},
        LenientReadCase{"ItemsAfterTheTextAreIgnored", "0201" "1a01000000" "78" "0607000000", ResponseError::commonError("x"),
                        {}},
        LenientReadCase{"CodeWithoutText", "0201", ResponseError(), {"\"Wrong args; it=ArgReader["}},
        LenientReadCase{"TextBeforeCode", "1a01000000" "78" "0201", ResponseError(), {"\"Wrong args; it=ArgReader["}},
        LenientReadCase{"NoValidList", "ff", ResponseError(), {"Invalid serializedResponseError"}},
        LenientReadCase{"TextCutShort", "0201" "1a05000000" "78", ResponseError(), {"Invalid serializedResponseError"}}),
    rowName<LenientReadCase>);

// A default error prints both fields too, with the text left empty.
TEST(ResponseErrorTest, DebugTextNamesCodeAndText)
{
    EXPECT_EQ(ResponseError::commonError("Denied").toString(),
              "ResponseError[m_errorCode.name()=CommonError, m_errorText=Denied]");
    EXPECT_EQ(ResponseError().toString(), "ResponseError[m_errorCode.name()=NoError, m_errorText=]");
}

} // namespace
