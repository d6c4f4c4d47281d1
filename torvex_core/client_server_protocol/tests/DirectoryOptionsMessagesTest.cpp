/*
 * Checks how the directory option messages read item lists, print themselves and survive a round
 * trip. The two tables feed the shared parameterised tests: one turns item lists into messages and
 * compares the null state, the text and the log lines, the other prints messages built directly.
 * The tests after them send messages through toArgs and fromArgs and look at single fields.
 * Passwords matter throughout: texts and log lines show their length alone, and a response is
 * tested with its options stripped of secrets.
 */
#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/DirectoryServerOptionsResponse.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"
#include "messages/directory_options/SetDirectoryServerOptionsResponse.h"

#include "MessageReadCase.h"
#include "OptionRecordSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using option_record_samples::directoryServerOptions;
using option_record_samples::directoryServerOptionsText;

namespace {

// Stands both for a record read from zero bytes and for the record inside a refused set request.
const QString nullOptionsText = QStringLiteral("DirectoryServerOptions[Null]");

// Builds the expected text for refused set requests too, because that message prints its fields
// even when null: id 0, the null record and false give the text of a default-constructed request.
QString setRequestText(qint32 requestId, const QString &optionsText, bool changeAdminPassword)
{
    // The first arg call fills %1 and leaves %2 and %3 to the second. That one takes both strings
    // in a single call, so a percent sign followed by a digit inside the options text would not be
    // taken for a marker.
    return QStringLiteral("SetDirectoryServerOptionsRequest[requestId()=%1, m_directoryServerOptions=%2, "
                          "m_changeAdminPassword=%3]")
        .arg(requestId)
        .arg(optionsText, changeAdminPassword ? QStringLiteral("true") : QStringLiteral("false"));
}

// The columns are name, reader, items, whether the result is null, its text and the expected log
// lines. Item types must match exactly: user id 42 is accepted as Int64 and refused as Int32.
// Missing items refuse a message, while a surplus fourth item is ignored. A refused set request
// falls back to id 0 although its first item held 4. Error bytes that do not parse only log a
// line, and the response stays valid without an error. Refusal lines show the password "Tmp-Pass"
// as String[8], so its characters stay out of the log.
INSTANTIATE_TEST_SUITE_P(
    DirectoryOptions, MessageReadTest,
    testing::Values(
        MessageReadCase{"OptionsRequestFromAnEmptyList", readAs<DirectoryServerOptionsRequest>(), Items(), true,
                        "DirectoryServerOptionsRequest[Null]", {wrongArgs}},
        MessageReadCase{"OptionsRequest", readAs<DirectoryServerOptionsRequest>(), Items().int32(7), false,
                        "DirectoryServerOptionsRequest[requestId()=7]", {}},
        MessageReadCase{"PasswordRequestWithAnInt32UserId", readAs<ForceUserToChangeItsPasswordRequest>(),
                        Items().int32(3).int32(42), true,
                        "ForceUserToChangeItsPasswordRequest[Null]", {wrongArgs}},
        MessageReadCase{"PasswordRequestWithOnlyTheRequestId", readAs<ForceUserToChangeItsPasswordRequest>(),
                        Items().int32(3), true,
                        "ForceUserToChangeItsPasswordRequest[Null]", {wrongArgs}},
        MessageReadCase{"PasswordRequestPrintsNoRequestId", readAs<ForceUserToChangeItsPasswordRequest>(),
                        Items().int32(3).int64(42), false,
                        "ForceUserToChangeItsPasswordRequest[m_userId=42]", {}},
        MessageReadCase{"SetRequestIgnoresAFourthItem",
                        readAs<SetDirectoryServerOptionsRequest>(),
                        Items().int32(4).bytes(directoryServerOptions().toByteArray()).boolean(true).int64(9), false,
                        setRequestText(4, directoryServerOptionsText, true), {}},
        MessageReadCase{"SetRequestWithEmptyOptionBytesHoldsTheNullRecord",
                        readAs<SetDirectoryServerOptionsRequest>(), Items().int32(4).bytes({}).boolean(true),
                        false, setRequestText(4, nullOptionsText, true), {}},
        MessageReadCase{"SetRequestWithoutTheChangeFlagIsRefused", readAs<SetDirectoryServerOptionsRequest>(),
                        Items().int32(4).bytes({}), true,
                        setRequestText(0, nullOptionsText, false),
                        {"Wrong args: \"ArgList[Int32:4, ByteArray[0]]\""}},
        MessageReadCase{"SetResponseWithAnErrorThatDoesNotParse", readAs<SetDirectoryServerOptionsResponse>(),
                        Items().int32(4).bytes("\xff"), false,
                        "SetDirectoryServerOptionsResponse[requestId()=4, " + noErrorField + "]",
                        {"Invalid serializedResponseError"}},
        MessageReadCase{"OptionsResponseWithoutOptionsItem", readAs<DirectoryServerOptionsResponse>(),
                        Items().int32(7).bytes({}), true, "DirectoryServerOptionsResponse[Null]",
                        {wrongArgs}},
        MessageReadCase{"RefusedSetRequestShowsTheOptionBytesByLength",
                        readAs<SetDirectoryServerOptionsRequest>(),
                        Items().int32(4).bytes(directoryServerOptions().toByteArray()), true,
                        setRequestText(0, nullOptionsText, false),
                        {QStringLiteral("Wrong args: \"ArgList[Int32:4, ByteArray[%1]]\"")
                              .arg(directoryServerOptions().toByteArray().size())}},
        MessageReadCase{"RefusedPasswordResponseShowsThePasswordByLength",
                        readAs<ForceUserToChangeItsPasswordResponse>(),
                        Items().int32(3).bytes({}).int32(42).string("Tmp-Pass"), true,
                        "ForceUserToChangeItsPasswordResponse[Null]",
                        {"Wrong args: \"ArgList[Int32:3, ByteArray(0)[], Int32:42, String[8]]\""}},
        MessageReadCase{"PasswordResponseWithoutPassword", readAs<ForceUserToChangeItsPasswordResponse>(),
                        Items().int32(3).bytes({}).int64(42), true,
                        "ForceUserToChangeItsPasswordResponse[Null]", {wrongArgs}}),
    rowName<MessageReadCase>);

// A default-constructed set request lists its default fields, whereas the other null messages here
// print [Null]. The password response gives the length in place of the password: "abcdefghijkl"
// prints as 12, and an empty password prints as 0 without making the message null.
INSTANTIATE_TEST_SUITE_P(
    DirectoryOptions, MessageTextTest,
    testing::Values(
        MessageTextCase{"NullSetRequestPrintsItsFields", std::make_shared<SetDirectoryServerOptionsRequest>(),
                        "SetDirectoryServerOptionsRequest[requestId()=0, m_directoryServerOptions="
                        "DirectoryServerOptions[Null], m_changeAdminPassword=false]"},
        MessageTextCase{"NullOptionsRequest", std::make_shared<DirectoryServerOptionsRequest>(),
                        "DirectoryServerOptionsRequest[Null]"},
        MessageTextCase{"PasswordResponseShowsTheLengthAlone",
                        std::make_shared<ForceUserToChangeItsPasswordResponse>(3, ResponseError(), 42,
                                                                            QStringLiteral("abcdefghijkl")),
                        "ForceUserToChangeItsPasswordResponse[requestId()=3, " + noErrorField +
                        ", m_userId=42, m_newTemporaryPassword.length()=12]"},
        MessageTextCase{"EmptyTemporaryPassword",
                        std::make_shared<ForceUserToChangeItsPasswordResponse>(3, ResponseError(), 42, QString()),
                        "ForceUserToChangeItsPasswordResponse[requestId()=3, " + noErrorField +
                        ", m_userId=42, m_newTemporaryPassword.length()=0]"},
        MessageTextCase{"NullPasswordResponse", std::make_shared<ForceUserToChangeItsPasswordResponse>(),
                        "ForceUserToChangeItsPasswordResponse[Null]"}),
    rowName<MessageTextCase>);

// Looks at the written items first and then at the message read from them, so a fault can be
// placed on the writing or the reading side.
TEST(DirectoryServerOptionsResponseTest, WrittenAndReadBackKeepsEveryField)
{
    // The secrets are removed before the response is built, so the password checks below cover the
    // stripped record on its way through the items.
    const DirectoryServerOptionsResponse written(7, ResponseError(), directoryServerOptions().withoutSecrets());
    const ArgList args = written.toArgs();
    // Filled beforehand so that finding it empty proves that the item was really fetched.
    QByteArray errorItem("not empty");
    // Item 0 is the request id and item 1 the error, and a response without an error writes that
    // item as zero bytes. The assertion ends the test here if the item has another type or is
    // absent.
    ASSERT_TRUE(args.getByteArray(1, &errorItem));
    EXPECT_TRUE(errorItem.isEmpty());

    const DirectoryServerOptionsResponse read = DirectoryServerOptionsResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 7);
    EXPECT_EQ(read.error(), ResponseError());
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    // The expected record is spelled out by hand instead of being derived with withoutSecrets(),
    // so the comparison does not depend on the function that produced the input. It has to follow
    // the shared sample in every field but the password.
    const DirectoryServerOptions withEmptyPassword(
        true, HostPort(QStringLiteral("ldap.example.test"), 636), true, QStringLiteral("cn=admin,dc=example,dc=test"),
        QString(), QStringLiteral("ou=people,dc=example,dc=test"), QStringLiteral("uid"), true, 600000, mapping);
    EXPECT_TRUE(read.directoryServerOptions().adminPassword().isEmpty());
    // Comparing the byte forms covers all the serialised fields at once, including the attribute
    // mapping.
    EXPECT_EQ(read.directoryServerOptions().toByteArray(), withEmptyPassword.toByteArray());
    EXPECT_EQ(read.directoryServerOptions().hostPort(), directoryServerOptions().hostPort());
}

// An error does not stop the options item from being written and read: the default record passed
// as {} comes back as a null record beside the error.
TEST(DirectoryServerOptionsResponseTest, ErrorTravelsWithTheOptions)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Not an administrator"));
    const DirectoryServerOptionsResponse read =
        DirectoryServerOptionsResponse::fromArgs(DirectoryServerOptionsResponse(2, error, {}).toArgs());
    EXPECT_EQ(read.error(), error);
    EXPECT_TRUE(read.directoryServerOptions().isNull());
}

// Unlike the response test, this one passes the sample in with its password still set.
TEST(SetDirectoryServerOptionsRequestTest, KeepsThePasswordAndTheChangeFlag)
{
    // A set request must carry the administrator's password to the server; only what it sends back is emptied.
    const SetDirectoryServerOptionsRequest written(4, directoryServerOptions(), true);
    // The flag was written as true because a default request holds false, so a flag lost on the
    // way would show.
    const SetDirectoryServerOptionsRequest read = SetDirectoryServerOptionsRequest::fromArgs(written.toArgs());
    EXPECT_EQ(read.directoryServerOptions().adminPassword(), option_record_samples::directoryPassword);
    EXPECT_TRUE(read.changeAdminPassword());
}

} // namespace
