/*
 * Checks the conversion of integers to ResponseErrorCode and the naming of stored codes. The two
 * ways in differ: fromInt replaces a value outside 0 to 3 by CommonError and logs it, while the
 * constructor keeps the value, and only name() complains. LogCapture records the critical lines
 * that tell these cases apart.
 */
#include "core/ResponseErrorCode.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

using client_server_protocol::ResponseErrorCode;

namespace {

struct CodeCase
{
    const char *name;
    int value;
    ResponseErrorCode expected;
    const char *expectedName;
    // Must not be a null pointer, because the test reads its first character; an empty string
    // stands for no critical line.
    const char *logLine;
};

class ResponseErrorCodeTest : public testing::TestWithParam<CodeCase>
{
};

TEST_P(ResponseErrorCodeTest, FromIntGivesTheNamedCodeOrCommonError)
{
    const CodeCase &c = GetParam();
    LogCapture log;
    const ResponseErrorCode code = ResponseErrorCode::fromInt(c.value);
    EXPECT_EQ(code, c.expected);
    EXPECT_EQ(code.name(), QString::fromLatin1(c.expectedName));
    const QStringList expectedLog = *c.logLine ? QStringList{QString::fromLatin1(c.logLine)} : QStringList{};
    EXPECT_EQ(log.texts(QtCriticalMsg), expectedLog);
}

// The values step over both ends of the range, 4 and -1. For 300 the log must show the number as
// passed: narrowing it to a byte first would turn it into 44.
INSTANTIATE_TEST_SUITE_P(Values, ResponseErrorCodeTest,
    testing::Values(CodeCase{"NoError", 0, ResponseErrorCode::NoError, "NoError", ""},
                    CodeCase{"CommonError", 1, ResponseErrorCode::CommonError, "CommonError", ""},
                    CodeCase{"ClientError", 2, ResponseErrorCode::ClientError, "ClientError", ""},
                    CodeCase{"ServerError", 3, ResponseErrorCode::ServerError, "ServerError", ""},
                    CodeCase{"FirstOutside", 4, ResponseErrorCode::CommonError, "CommonError", "Unexpected value: 4"},
                    CodeCase{"Negative", -1, ResponseErrorCode::CommonError, "CommonError", "Unexpected value: -1"},
                    CodeCase{"BeyondAByte", 300, ResponseErrorCode::CommonError, "CommonError",
                             "Unexpected value: 300"}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

// A qint8 goes in unchecked, so 7 is kept, name() falls back to the digits "7" and logs a critical
// line.
TEST(ResponseErrorCodeNameTest, StoredValueOutsideTheTableIsNamedByItsNumber)
{
    LogCapture log;
    EXPECT_EQ(ResponseErrorCode(qint8(7)).name(), "7");
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unexpected m_value: \"7\""});
    EXPECT_EQ(ResponseErrorCode(), ResponseErrorCode::NoError);
}

} // namespace
