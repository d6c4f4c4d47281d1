/*
 * Checks what the entity serializers do with damaged bytes. One group of tables feeds them lists
 * that are cut short, hold an item of the wrong type or are no list at all, and expects a failed
 * read, an unchanged target and at most one log line from a given function. The other group puts a
 * number outside an enumeration into an otherwise good form and expects a successful read with a
 * substitute value. The damaged bytes are derived from good forms by small functions that return
 * functions, so they are built when a case runs.
 */
#include "impl/AttachmentSerializer.h"
#include "impl/RoomSerializer.h"
#include "impl/ServerHealthSerializer.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserPictureSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace client_server_protocol;
using namespace client_server_protocol_impl;
using namespace entity_samples;

namespace {

struct ReadOutcome
{
    // Both start as false, so an outcome that was never filled in cannot pass for an untouched
    // target.
    bool result = false;
    bool targetUntouched = false;
};

using Read = std::function<ReadOutcome(const QByteArray &)>;

// Reads into a target that holds `before`, and tells whether the target still holds it.
template <typename Form, typename T>
Read readInto(const T &before)
{
    // Copies `before`, because the returned function is stored in a table row and runs long after
    // the argument is gone. T also chooses the fromByteArray overload: a TextMessage selects the
    // reader of one message, a TextMessageSet the reader of a whole set.
    return [before](const QByteArray &bytes) {
        T target = before;
        const bool result = Form::fromByteArray(bytes, &target);
        return ReadOutcome{result, target == before};
    };
}

// The bytes of an entity form cut before item `index`, with `wrong` in its place.
std::function<QByteArray()> wrongItemAt(std::function<QByteArray()> form, qint64 index,
                                        std::function<void(ArgList &)> wrong)
{
    // The list ends with the wrong item; nothing of the good form follows it. With index 4 and
    // addInt8 a text message keeps items 0 to 3 and gets an int8 as item 4, so the reader must
    // stop with "Cannot read qint16 by index 4". The captures are copies, since the table row
    // outlives this call.
    return [=] {
        ArgList args = firstItems(form(), index);
        wrong(args);
        return args.toByteArray();
    };
}

std::function<QByteArray()> cutBefore(std::function<QByteArray()> form, qint64 index)
{
    // Items 0 to index - 1 remain, so `index` is the first one a reader misses. A cut before 9
    // must be reported as index 9.
    return [=] { return firstItems(form(), index).toByteArray(); };
}

std::function<QByteArray()> fixed(const QByteArray &bytes)
{
    return [=] { return bytes; };
}

// These build a good form each time they are called. The entities made with 11 to 15 differ in
// that argument from the ones made with 1 that serve as targets, so a reader that wrote into its
// target before failing would be noticed.
const auto textMessageForm = [] { return TextMessageSerializer::toByteArray(textMessage(11)); };
const auto attachmentForm = [] { return AttachmentSerializer::toByteArray(attachment(12)); };
const auto userForm = [] { return UserSerializer::toByteArray(user(13)); };
const auto roomForm = [] { return RoomSerializer::toByteArray(room(14)); };
const auto userPictureForm = [] { return UserPictureSerializer::toByteArray(userPicture(15)); };
const auto userSessionInfoForm = [] { return UserSessionInfoSerializer::toByteArray(userSessionInfo()); };
const auto serverHealthForm = [] { return ServerHealthSerializer::toByteArray(serverHealth()); };
const auto svcVideoFrameForm = [] { return SvcVideoFrameSerializer::toByteArray(svcVideoFrame()); };

// A list whose first element is good and whose second is `second`.
std::function<QByteArray()> listWithSecond(std::function<QByteArray()> firstForm,
                                           std::function<void(ArgList &)> second)
{
    // With a good element in front, the failure comes after one element has already been read. A
    // list reader that filled its target as it went would leave that element behind and fail the
    // check for an untouched target.
    return [=] {
        ArgList args;
        args.addByteArray(firstForm());
        second(args);
        return args.toByteArray();
    };
}

// This function and the next two are passed as the wrong item. Only the type matters; the value 4
// plays no part in the expected lines.
void addInt8(ArgList &args)
{
    args.addInt8(4);
}
void addInt64(ArgList &args)
{
    args.addInt64(4);
}
void addString(ArgList &args)
{
    args.addString("4");
}

// One damaged form together with the reader to try on it and the report expected. Backslashed
// quotes in a log text belong to the line itself, as QDebug prints a QString in quotes.
struct ReadFailureRow
{
    std::string name;
    std::function<QByteArray()> bytes;
    Read read;
    // Empty for the readers that leave the report to the message carrying the bytes.
    QString logText;
    // The reader named in the log entry's function.
    QString logFunction;
};

class EntityReadFailureTest : public testing::TestWithParam<ReadFailureRow>
{
};

// The bytes are built before the capture begins, so the log check concerns the read and not the
// preparation. An empty log text demands that there be no entry of any severity.
TEST_P(EntityReadFailureTest, FailsWithOneLineAndLeavesTheTargetAsItWas)
{
    const ReadFailureRow &row = GetParam();
    const QByteArray bytes = row.bytes();
    LogCapture log;
    const ReadOutcome outcome = row.read(bytes);
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.targetUntouched);
    const QList<CapturedLogEntry> entries = log.entries();
    if (row.logText.isEmpty()) {
        EXPECT_EQ(entries.size(), 0) << log.texts().join('\n').toStdString();
        return;
    }
    // An ASSERT and not an EXPECT, because the checks below use entries[0], which must not be
    // touched when the list is empty.
    ASSERT_EQ(entries.size(), 1) << log.texts().join('\n').toStdString();
    EXPECT_EQ(entries[0].type, QtCriticalMsg);
    EXPECT_EQ(entries[0].text, row.logText);
    // Compilers space a signature differently ("const QByteArray&" or "const QByteArray &"): blanks do not count.
    const auto withoutBlanks = [](QString text) { return text.remove(QLatin1Char(' ')); };
    // A part of the function's name is enough. Rows give the full parameter list where it matters
    // which overload logged, the one for a single entity or the one for a list.
    EXPECT_TRUE(withoutBlanks(entries[0].function).contains(withoutBlanks(row.logFunction)))
        << entries[0].function.toStdString();
}

// Bytes that ArgList does not accept. They differ from zero bytes, which do form a list, though an
// empty one; that is why the server health rows expect two different lines for the two inputs.
const QByteArray notAListBytes = QByteArray::fromHex("1a05000000");

// An index in a log text is the position of the first item that could not be read, and the type
// named is the one the reader wanted, not the one it found. The server health reader words its
// lines differently, and the video frame rows expect a failure without any line.
INSTANTIATE_TEST_SUITE_P(Entities, EntityReadFailureTest,
    testing::Values(
        ReadFailureRow{"TextMessageTypeAsInt8", wrongItemAt(textMessageForm, 4, addInt8),
                       readInto<TextMessageSerializer>(textMessage(1)), "\"Cannot read qint16 by index 4\"",
                       "TextMessageSerializer::fromByteArray(const QByteArray&, TextMessage*)"},
        ReadFailureRow{"TextMessageCutBeforeLastModified", cutBefore(textMessageForm, 9),
                       readInto<TextMessageSerializer>(textMessage(1)), "\"Cannot read qint64 by index 9\"",
                       "TextMessageSerializer::fromByteArray"},
        ReadFailureRow{"TextMessageNoList", fixed(notAListBytes), readInto<TextMessageSerializer>(textMessage(1)),
                       "\"Cannot create ArgList from QByteArray\"", "TextMessageSerializer::fromByteArray"},
        ReadFailureRow{"AttachmentStateAsInt64", wrongItemAt(attachmentForm, 3, addInt64),
                       readInto<AttachmentSerializer>(attachment(1)), "\"Cannot read qint8 by index 3\"",
                       "AttachmentSerializer::fromByteArray(const QByteArray&, Attachment*)"},
        ReadFailureRow{"AttachmentChecksumAsString", wrongItemAt(attachmentForm, 6, addString),
                       readInto<AttachmentSerializer>(attachment(1)), "\"Cannot read QByteArray by index 6\"",
                       "AttachmentSerializer::fromByteArray"},
        ReadFailureRow{"UserAdminFlagAsInt8", wrongItemAt(userForm, 4, addInt8), readInto<UserSerializer>(user(1)),
                       "\"Cannot read bool by index 4\"", "UserSerializer::fromByteArray(const QByteArray&, User*)"},
        ReadFailureRow{"UserNameAsInt64", wrongItemAt(userForm, 1, addInt64), readInto<UserSerializer>(user(1)),
                       "\"Cannot read QString by index 1\"", "UserSerializer::fromByteArray"},
        ReadFailureRow{"RoomTypeAsString", wrongItemAt(roomForm, 1, addString), readInto<RoomSerializer>(room(1)),
                       "\"Cannot read qint8 by index 1\"", "RoomSerializer::fromByteArray(const QByteArray&, Room*)"},
        ReadFailureRow{"RoomCutBeforeProperties", cutBefore(roomForm, 3), readInto<RoomSerializer>(room(1)),
                       "\"Cannot read QByteArray by index 3\"", "RoomSerializer::fromByteArray"},
        ReadFailureRow{"UserPicturePropertiesAsString", wrongItemAt(userPictureForm, 2, addString),
                       readInto<UserPictureSerializer>(userPicture(1)), "\"Cannot read QByteArray by index 2\"",
                       "UserPictureSerializer::fromByteArray(const QByteArray&, UserPicture*)"},
        ReadFailureRow{"UserPictureNoList", fixed(notAListBytes), readInto<UserPictureSerializer>(userPicture(1)),
                       "\"Cannot create ArgList from QByteArray\"", "UserPictureSerializer::fromByteArray"},
        ReadFailureRow{"UserSessionInfoAddressAsInt32", wrongItemAt(userSessionInfoForm, 2,
                                                                    [](ArgList &args) { args.addInt32(1); }),
                       readInto<UserSessionInfoSerializer>(userSessionInfo("x")), "\"Cannot read quint32 by index 2\"",
                       "UserSessionInfoSerializer::fromByteArray(const QByteArray&, UserSessionInfo*)"},
        ReadFailureRow{"UserSessionInfoCutBeforeClientType", cutBefore(userSessionInfoForm, 3),
                       readInto<UserSessionInfoSerializer>(userSessionInfo("x")), "\"Cannot read qint8 by index 3\"",
                       "UserSessionInfoSerializer::fromByteArray"},
        ReadFailureRow{"UserSessionInfoNoList", fixed(notAListBytes), readInto<UserSessionInfoSerializer>(userSessionInfo("x")),
                       "\"Cannot create ArgList from QByteArray\"", "UserSessionInfoSerializer::fromByteArray"},
        ReadFailureRow{"ServerHealthFromZeroBytes", fixed(QByteArray()), readInto<ServerHealthSerializer>(serverHealth()),
                       "Wrong args: \"ArgList[]\"",
                       "ServerHealthSerializer::fromByteArray(const QByteArray&, TorvexServerHealth*)"},
        ReadFailureRow{"ServerHealthNoList", fixed(notAListBytes), readInto<ServerHealthSerializer>(serverHealth()),
                       "Cannot create args", "ServerHealthSerializer::fromByteArray"},
        ReadFailureRow{"SvcVideoFrameCutBeforeOriginalSize", cutBefore(svcVideoFrameForm, 9),
                       readInto<SvcVideoFrameSerializer>(svcVideoFrame(1)), "", ""},
        ReadFailureRow{"SvcVideoFrameLayerDataAsString", wrongItemAt(svcVideoFrameForm, 5, addString),
                       readInto<SvcVideoFrameSerializer>(svcVideoFrame(1)), "", ""},
        ReadFailureRow{"SvcVideoFrameCountsMoreLayersThanSent",
                       [] {
                           // Seven items whose third, the layer count, is 2147483647, although a
                           // single group of size, int32 and bytes follows before the closing
                           // size. The reader has to fail on the items it does not find and must
                           // not depend on the count being true.
                           ArgList args;
                           args.addInt32(1);
                           args.addBool(false);
                           args.addInt32(std::numeric_limits<qint32>::max());
                           args.addSize(QSize(2, 2));
                           args.addInt32(0);
                           args.addByteArray("d");
                           args.addSize(QSize(2, 2));
                           return args.toByteArray();
                       },
                       readInto<SvcVideoFrameSerializer>(svcVideoFrame(1)), "", ""},
        ReadFailureRow{"SvcVideoFrameNoList", fixed(notAListBytes), readInto<SvcVideoFrameSerializer>(svcVideoFrame(1)),
                       "", ""}),
    rowName<EntityReadFailureTest::ParamType>);

// Tells the two places where a list can fail. If an element's own bytes are bad, the element's
// reader logs and the list reader adds nothing; the index then counts inside the element. If the
// list item is no byte array, the list reader logs, and index 1 is the second place in the list.
INSTANTIATE_TEST_SUITE_P(Lists, EntityReadFailureTest,
    testing::Values(
        ReadFailureRow{"TextMessageSetSecondElementCut",
                       listWithSecond(textMessageForm,
                                      [](ArgList &args) { args.addByteArray(cutBefore(textMessageForm, 9)()); }),
                       readInto<TextMessageSerializer>(TextMessageSet({textMessage(1)})),
                       "\"Cannot read qint64 by index 9\"",
                       "TextMessageSerializer::fromByteArray(const QByteArray&, TextMessage*)"},
        ReadFailureRow{"TextMessageSetItemNoByteArray", listWithSecond(textMessageForm, addInt64),
                       readInto<TextMessageSerializer>(TextMessageSet({textMessage(1)})),
                       "\"Cannot read QByteArray by index 1\"",
                       "TextMessageSerializer::fromByteArray(const QByteArray&, TextMessageSet*)"},
        ReadFailureRow{"TextMessageSetNoList", fixed(notAListBytes),
                       readInto<TextMessageSerializer>(TextMessageSet({textMessage(1)})),
                       "\"Cannot create ArgList from QByteArray\"",
                       "TextMessageSerializer::fromByteArray(const QByteArray&, TextMessageSet*)"},
        ReadFailureRow{"AttachmentSetSecondElementWrongState",
                       listWithSecond(attachmentForm,
                                      [](ArgList &args) {
                                          // The index 3 expected below is the state's position
                                          // within the attachment, not a position in the set.
                                          args.addByteArray(wrongItemAt(attachmentForm, 3, addString)());
                                      }),
                       readInto<AttachmentSerializer>(AttachmentSet({attachment(1)})),
                       "\"Cannot read qint8 by index 3\"",
                       "AttachmentSerializer::fromByteArray(const QByteArray&, Attachment*)"},
        ReadFailureRow{"AttachmentSetItemNoByteArray", listWithSecond(attachmentForm, addString),
                       readInto<AttachmentSerializer>(AttachmentSet({attachment(1)})),
                       "\"Cannot read QByteArray by index 1\"",
                       "AttachmentSerializer::fromByteArray(const QByteArray&, AttachmentSet*)"},
        ReadFailureRow{"UserListSecondElementCut",
                       listWithSecond(userForm, [](ArgList &args) { args.addByteArray(cutBefore(userForm, 7)()); }),
                       readInto<UserSerializer>(QList<User>{user(1)}), "\"Cannot read qint64 by index 7\"",
                       "UserSerializer::fromByteArray(const QByteArray&, User*)"},
        ReadFailureRow{"UserListItemNoByteArray", listWithSecond(userForm, addInt8),
                       readInto<UserSerializer>(QList<User>{user(1)}), "\"Cannot read QByteArray by index 1\"",
                       "UserSerializer::fromByteArray(const QByteArray&, QList<User>*)"},
        ReadFailureRow{"UserListNoList", fixed(notAListBytes), readInto<UserSerializer>(QList<User>{user(1)}),
                       "\"Cannot create ArgList from QByteArray\"",
                       "UserSerializer::fromByteArray(const QByteArray&, QList<User>*)"},
        ReadFailureRow{"RoomSetSecondElementNoList",
                       listWithSecond(roomForm, [](ArgList &args) { args.addByteArray(notAListBytes); }),
                       readInto<RoomSerializer>(RoomSet({room(1)})), "\"Cannot create ArgList from QByteArray\"",
                       "RoomSerializer::fromByteArray(const QByteArray&, Room*)"},
        ReadFailureRow{"RoomSetItemNoByteArray", listWithSecond(roomForm, addInt64),
                       readInto<RoomSerializer>(RoomSet({room(1)})), "\"Cannot read QByteArray by index 1\"",
                       "RoomSerializer::fromByteArray(const QByteArray&, RoomSet*)"},
        ReadFailureRow{"UserSessionInfoListSecondElementCut",
                       listWithSecond(userSessionInfoForm,
                                      [](ArgList &args) { args.addByteArray(cutBefore(userSessionInfoForm, 1)()); }),
                       readInto<UserSessionInfoSerializer>(UserSessionInfoList{userSessionInfo("x")}),
                       "\"Cannot read qint64 by index 1\"",
                       "UserSessionInfoSerializer::fromByteArray(const QByteArray&, UserSessionInfo*)"},
        ReadFailureRow{"UserSessionInfoListItemNoByteArray", listWithSecond(userSessionInfoForm, addInt8),
                       readInto<UserSessionInfoSerializer>(UserSessionInfoList{userSessionInfo("x")}),
                       "\"Cannot read QByteArray by index 1\"",
                       "UserSessionInfoSerializer::fromByteArray(const QByteArray&, UserSessionInfoList*)"},
        ReadFailureRow{"UserSessionInfoListNoList", fixed(notAListBytes),
                       readInto<UserSessionInfoSerializer>(UserSessionInfoList{userSessionInfo("x")}),
                       "\"Cannot create ArgList from QByteArray\"",
                       "UserSessionInfoSerializer::fromByteArray(const QByteArray&, UserSessionInfoList*)"}),
    rowName<EntityReadFailureTest::ParamType>);

// The health reader reads by index and logs the whole list when a figure is missing or of another type.
TEST(ServerHealthReadTest, MistypedOrMissingFigureLogsTheWholeList)
{
    // Keeps items 0 to 7 and puts an int64 at index 8, where the reader expects another type.
    ArgList mistyped = firstItems(serverHealthForm(), 8);
    mistyped.addInt64(12);
    // Keeps items 0 to 13, all of them good, so that the figure at index 14 is the first one
    // missing.
    const ArgList missing = firstItems(serverHealthForm(), 14);
    for (const ArgList &args : {mistyped, missing}) {
        TorvexServerHealth target = serverHealth();
        LogCapture log;
        EXPECT_FALSE(ServerHealthSerializer::fromByteArray(args.toByteArray(), &target));
        EXPECT_EQ(target, serverHealth());
        // The expected line is made from the damaged list itself, so it shows the items as they
        // were sent, including the mistyped one.
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Wrong args: \"" + args.toString() + "\""});
        EXPECT_EQ(log.count(), 1);
    }
}

// An integer outside its enumeration is no failure: the entity is read with the enumeration's replacement.
struct EnumerationReplacementRow
{
    std::string name;
    std::function<QByteArray()> bytes;
    // Each entity has its own fields to look at, so the row does both the read and the comparison
    // and returns a result with its own message.
    std::function<testing::AssertionResult(const QByteArray &)> readAndCheck;
    // The critical line expected although the read succeeds. It names the number that was refused.
    QString logText;
};

// A field of the read entity as text, beside the text the row expects.
struct ReadField
{
    // Used as the label in the failure message. The two values are kept as text so that names,
    // flags and numbers fit into one list.
    const char *name;
    QString read;
    QString expected;
};

// Success when the form was read and every field holds what the row expects; otherwise names what differed.
testing::AssertionResult readWithFields(bool read, const QList<ReadField> &fields)
{
    // The fields are not compared after a failed read, as they would only show the default values
    // of a fresh entity.
    if (!read)
        return testing::AssertionFailure() << "the form was not read";
    QStringList differing;
    // Goes through all fields before reporting, so one run shows every difference. The three texts
    // are filled in by one arg() call; in a chain of calls a "%1" inside a value read from the
    // bytes could be taken for a place marker.
    for (const ReadField &field : fields) {
        if (field.read != field.expected)
            differing.append(QStringLiteral("%1 is %2, expected %3").arg(field.name, field.read, field.expected));
    }
    if (!differing.isEmpty())
        return testing::AssertionFailure() << differing.join(QStringLiteral("; ")).toStdString();
    return testing::AssertionSuccess();
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

class EntityEnumerationReplacementTest : public testing::TestWithParam<EnumerationReplacementRow>
{
};

// The counterpart of the failure test: the number is still reported as critical, but the result
// must be true and the entity usable.
TEST_P(EntityEnumerationReplacementTest, ReadsTheEntityWithTheReplacementValue)
{
    const EnumerationReplacementRow &row = GetParam();
    const QByteArray bytes = row.bytes();
    LogCapture log;
    EXPECT_TRUE(row.readAndCheck(bytes));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{row.logText});
}

// The form with item `index` replaced by `replacement` and the items after it kept.
std::function<QByteArray()> replacedItem(std::function<QByteArray()> form, qint64 index,
                                         std::function<void(ArgList &)> replacement)
{
    // Joins two lists: the items before `index` with the replacement, and the items after it. For
    // index 4 the first part holds items 0 to 3 and the new one, and the tail starts at item 5.
    // `index` must be that of an existing item, or the loop would remove more items than there
    // are.
    return [=] {
        const QByteArray whole = form();
        ArgList args = firstItems(whole, index);
        replacement(args);
        ArgList tail;
        EXPECT_TRUE(ArgList::fromByteArray(whole, &tail));
        // Runs index + 1 times, because the replaced item has to leave the tail too. The front
        // item is removed each time, as the rest moves up.
        for (qint64 i = 0; i <= index; ++i)
            tail.removeAt(0);
        // Relies on the byte form of a list being its items one after another, so that two forms
        // put together read as one longer list. With a leading count or a closing mark this would
        // no longer hold.
        return args.toByteArray() + tail.toByteArray();
    };
}

// Besides the replaced value, five of the six rows also check a field that was not touched. This
// shows that the refused number did not stop the reader or shift the items it reads. The wording
// of the log line depends on the enumeration: some say "value" and others "intValue".
INSTANTIATE_TEST_SUITE_P(Entities, EntityEnumerationReplacementTest,
    testing::Values(
        EnumerationReplacementRow{"TextMessageTypeBecomesRegular",
                                  replacedItem(textMessageForm, 4, [](ArgList &args) { args.addInt16(7); }),
                                  [](const QByteArray &bytes) {
                                      // A default entity is enough as the target here, since the
                                      // read is meant to succeed.
                                      TextMessage read;
                                      const bool ok = TextMessageSerializer::fromByteArray(bytes, &read);
                                      return readWithFields(ok, {{"textMessageType", read.textMessageType().name(),
                                                                  TextMessageType(TextMessageType::Regular).name()},
                                                                 {"text", read.text(), "Hello"}});
                                  },
                                  "Unexpected value: 7"},
        EnumerationReplacementRow{"TextMarkupBecomesPlain",
                                  replacedItem(textMessageForm, 5, [](ArgList &args) { args.addInt8(9); }),
                                  [](const QByteArray &bytes) {
                                      TextMessage read;
                                      const bool ok = TextMessageSerializer::fromByteArray(bytes, &read);
                                      return readWithFields(ok, {{"textMarkupType", read.textMarkupType().name(),
                                                                  TextMarkupType(TextMarkupType::TextPlain).name()}});
                                  },
                                  "Unexpected value: 9"},
        EnumerationReplacementRow{"AttachmentStateBecomesInitial",
                                  replacedItem(attachmentForm, 3, [](ArgList &args) { args.addInt8(2); }),
                                  [](const QByteArray &bytes) {
                                      Attachment read;
                                      const bool ok = AttachmentSerializer::fromByteArray(bytes, &read);
                                      return readWithFields(ok, {{"attachmentState", read.attachmentState().name(),
                                                                  AttachmentState(AttachmentState::Initial).name()},
                                                                 {"fileName", read.fileName(), "report.pdf"}});
                                  },
                                  "Unexpected intValue: 2"},
        EnumerationReplacementRow{"UserStatusBecomesSuspended",
                                  replacedItem(userForm, 3, [](ArgList &args) { args.addInt8(9); }),
                                  [](const QByteArray &bytes) {
                                      // The admin flag is item 4, directly after the replaced
                                      // status at index 3, so it would come out wrong if the items
                                      // had moved.
                                      User read;
                                      const bool ok = UserSerializer::fromByteArray(bytes, &read);
                                      return readWithFields(ok, {{"status", read.status().name(),
                                                                  UserStatus(UserStatus::Suspended).name()},
                                                                 {"isAdmin", boolText(read.isAdmin()), "true"}});
                                  },
                                  "Unexpected intValue: 9"},
        EnumerationReplacementRow{"RoomTypeBecomesPrivate",
                                  replacedItem(roomForm, 1, [](ArgList &args) { args.addInt8(5); }),
                                  [](const QByteArray &bytes) {
                                      Room read;
                                      const bool ok = RoomSerializer::fromByteArray(bytes, &read);
                                      return readWithFields(ok, {{"roomType", read.roomType().name(),
                                                                  RoomType(RoomType::Private).name()},
                                                                 {"roomName", read.roomName(), "General"}});
                                  },
                                  "Unexpected value: 5"},
        EnumerationReplacementRow{"ClientTypeBecomesUnknown",
                                  replacedItem(userSessionInfoForm, 3, [](ArgList &args) { args.addInt8(9); }),
                                  [](const QByteArray &bytes) {
                                      // The address is turned into text in base 16, so the
                                      // expected value is written in lower case and without a
                                      // prefix.
                                      UserSessionInfo read;
                                      const bool ok = UserSessionInfoSerializer::fromByteArray(bytes, &read);
                                      return readWithFields(ok, {{"clientType", read.clientType().name(),
                                                                  ClientType(ClientType::Unknown).name()},
                                                                 {"clientIpV4Address",
                                                                  QString::number(read.clientIpV4Address(), 16),
                                                                  "c0a8010a"}});
                                  },
                                  "Unexpected intValue: 9"}),
    rowName<EntityEnumerationReplacementTest::ParamType>);

} // namespace
