#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/DirectoryServerOptionsResponse.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"
#include "messages/directory_options/SetDirectoryServerOptionsResponse.h"

#include "FromArgsReadCase.h"
#include "OptionRecordSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using option_record_samples::directoryServerOptions;

namespace {

const QString noError = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

QString setRequestText(qint32 requestId, const DirectoryServerOptions &options, bool changeAdminPassword)
{
    return QStringLiteral("SetDirectoryServerOptionsRequest[requestId()=%1, m_directoryServerOptions=%2, "
                          "m_changeAdminPassword=%3]")
        .arg(requestId)
        .arg(options.toString(), changeAdminPassword ? QStringLiteral("true") : QStringLiteral("false"));
}

class DirectoryOptionsReadingTest : public testing::TestWithParam<FromArgsReadCase>
{
};

TEST_P(DirectoryOptionsReadingTest, ReadsAsTheRowSays)
{
    expectReadAsTheRowSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DirectoryOptionsReadingTest,
    testing::Values(
        FromArgsReadCase{"OptionsRequestFromAnEmptyList", ItemList(), readerOf<DirectoryServerOptionsRequest>(), true,
                         "DirectoryServerOptionsRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"OptionsRequest", ItemList().int32(7), readerOf<DirectoryServerOptionsRequest>(), false,
                         "DirectoryServerOptionsRequest[requestId()=7]", {}},
        FromArgsReadCase{"PasswordRequestWithAnInt32UserId", ItemList().int32(3).int32(42),
                         readerOf<ForceUserToChangeItsPasswordRequest>(), true,
                         "ForceUserToChangeItsPasswordRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"PasswordRequestWithOnlyTheRequestId", ItemList().int32(3),
                         readerOf<ForceUserToChangeItsPasswordRequest>(), true,
                         "ForceUserToChangeItsPasswordRequest[Null]", {wrongArgsOfTheRow}},
        FromArgsReadCase{"PasswordRequestPrintsNoRequestId", ItemList().int32(3).int64(42),
                         readerOf<ForceUserToChangeItsPasswordRequest>(), false,
                         "ForceUserToChangeItsPasswordRequest[m_userId=42]", {}},
        FromArgsReadCase{"SetRequestIgnoresAFourthItem",
                         ItemList().int32(4).bytes(directoryServerOptions().toByteArray()).boolean(true).int64(9),
                         readerOf<SetDirectoryServerOptionsRequest>(), false,
                         setRequestText(4, directoryServerOptions(), true), {}},
        FromArgsReadCase{"SetRequestWithEmptyOptionBytesHoldsTheNullRecord",
                         ItemList().int32(4).bytes({}).boolean(true), readerOf<SetDirectoryServerOptionsRequest>(),
                         false, setRequestText(4, DirectoryServerOptions(), true), {}},
        FromArgsReadCase{"SetRequestWithoutTheChangeFlagIsRefused", ItemList().int32(4).bytes({}),
                         readerOf<SetDirectoryServerOptionsRequest>(), true,
                         setRequestText(0, DirectoryServerOptions(), false),
                         {"Wrong args: \"ArgList[Int32:4, ByteArray[0]]\""}},
        FromArgsReadCase{"SetResponseWithAnErrorThatDoesNotParse", ItemList().int32(4).bytes("\xff"),
                         readerOf<SetDirectoryServerOptionsResponse>(), false,
                         "SetDirectoryServerOptionsResponse[requestId()=4, " + noError + "]",
                         {"Invalid serializedResponseError"}},
        FromArgsReadCase{"OptionsResponseWithoutOptionsItem", ItemList().int32(7).bytes({}),
                         readerOf<DirectoryServerOptionsResponse>(), true, "DirectoryServerOptionsResponse[Null]",
                         {wrongArgsOfTheRow}},
        FromArgsReadCase{"RefusedSetRequestShowsTheOptionBytesByLength",
                         ItemList().int32(4).bytes(directoryServerOptions().toByteArray()),
                         readerOf<SetDirectoryServerOptionsRequest>(), true,
                         setRequestText(0, DirectoryServerOptions(), false),
                         {QStringLiteral("Wrong args: \"ArgList[Int32:4, ByteArray[%1]]\"")
                              .arg(directoryServerOptions().toByteArray().size())}},
        FromArgsReadCase{"RefusedPasswordResponseShowsThePasswordByLength",
                         ItemList().int32(3).bytes({}).int32(42).string(QStringLiteral("Tmp-Pass")),
                         readerOf<ForceUserToChangeItsPasswordResponse>(), true,
                         "ForceUserToChangeItsPasswordResponse[Null]",
                         {"Wrong args: \"ArgList[Int32:3, ByteArray(0)[], Int32:42, String[8]]\""}},
        FromArgsReadCase{"PasswordResponseWithoutPassword", ItemList().int32(3).bytes({}).int64(42),
                         readerOf<ForceUserToChangeItsPasswordResponse>(), true,
                         "ForceUserToChangeItsPasswordResponse[Null]", {wrongArgsOfTheRow}}),
    RowName());

class DirectoryOptionsTextTest : public testing::TestWithParam<DebugTextRow>
{
};

TEST_P(DirectoryOptionsTextTest, PrintsTheSpecifiedText)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DirectoryOptionsTextTest,
    testing::Values(
        DebugTextRow{"NullSetRequestPrintsItsFields", std::make_shared<SetDirectoryServerOptionsRequest>(),
                     "SetDirectoryServerOptionsRequest[requestId()=0, m_directoryServerOptions="
                     "DirectoryServerOptions[Null], m_changeAdminPassword=false]"},
        DebugTextRow{"NullOptionsRequest", std::make_shared<DirectoryServerOptionsRequest>(),
                     "DirectoryServerOptionsRequest[Null]"},
        DebugTextRow{"PasswordResponseShowsTheLengthAlone",
                     std::make_shared<ForceUserToChangeItsPasswordResponse>(3, ResponseError(), 42,
                                                                            QStringLiteral("abcdefghijkl")),
                     "ForceUserToChangeItsPasswordResponse[requestId()=3, " + noError +
                         ", m_userId=42, m_newTemporaryPassword.length()=12]"},
        DebugTextRow{"EmptyTemporaryPassword",
                     std::make_shared<ForceUserToChangeItsPasswordResponse>(3, ResponseError(), 42, QString()),
                     "ForceUserToChangeItsPasswordResponse[requestId()=3, " + noError +
                         ", m_userId=42, m_newTemporaryPassword.length()=0]"},
        DebugTextRow{"NullPasswordResponse", std::make_shared<ForceUserToChangeItsPasswordResponse>(),
                     "ForceUserToChangeItsPasswordResponse[Null]"}),
    RowName());

TEST(DirectoryServerOptionsResponseTest, WrittenAndReadBackKeepsEveryField)
{
    const DirectoryServerOptionsResponse written(7, ResponseError(), directoryServerOptions().withoutSecrets());
    const ArgList args = written.toArgs();
    QByteArray errorItem("not empty");
    ASSERT_TRUE(args.getByteArray(1, &errorItem));
    EXPECT_TRUE(errorItem.isEmpty());

    const DirectoryServerOptionsResponse read = DirectoryServerOptionsResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 7);
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_EQ(read.directoryServerOptions().toByteArray(), directoryServerOptions().withoutSecrets().toByteArray());
    EXPECT_EQ(read.directoryServerOptions().hostPort(), directoryServerOptions().hostPort());
}

TEST(DirectoryServerOptionsResponseTest, ErrorTravelsWithTheOptions)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Not an administrator"));
    const DirectoryServerOptionsResponse read =
        DirectoryServerOptionsResponse::fromArgs(DirectoryServerOptionsResponse(2, error, {}).toArgs());
    EXPECT_EQ(read.error(), error);
    EXPECT_TRUE(read.directoryServerOptions().isNull());
}

TEST(SetDirectoryServerOptionsRequestTest, KeepsThePasswordAndTheChangeFlag)
{
    // A set request must carry the administrator's password to the server; only what it sends back is emptied.
    const SetDirectoryServerOptionsRequest written(4, directoryServerOptions(), true);
    const SetDirectoryServerOptionsRequest read = SetDirectoryServerOptionsRequest::fromArgs(written.toArgs());
    EXPECT_EQ(read.directoryServerOptions().adminPassword(), option_record_samples::directoryPassword);
    EXPECT_TRUE(read.changeAdminPassword());
}

} // namespace
