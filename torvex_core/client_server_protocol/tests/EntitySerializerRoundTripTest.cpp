/*
 * Checks the byte forms of the protocol's entities from two sides. Typed tests write a value, read
 * it back over a target that already holds something and compare the two; one traits struct per
 * entity supplies the serialiser, the values and the expected null result, so the same four tests
 * run for each entity. A parameterised table then compares the written bytes with an ArgList put
 * together by hand, which catches a layout change made alike in writer and reader, something a
 * round trip can't see. The remaining tests cover malformed or special records and the list and
 * set forms. Many of the checks also hold a LogCapture and expect it to stay empty.
 */
#include "impl/AttachmentSerializer.h"
#include "impl/RoomSerializer.h"
#include "impl/ServerHealthSerializer.h"
#include "impl/SvcVideoFrameSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserPictureSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "values/UserToImport.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <limits>

using namespace client_server_protocol;
using namespace client_server_protocol_impl;
using namespace entity_samples;

namespace {

// UserToImport keeps its entity form as a member; this gives it the serialisers' shape.
struct UserToImportForm
{
    static QByteArray toByteArray(const UserToImport &record) { return record.toByteArray(); }
    static bool fromByteArray(const QByteArray &bytes, UserToImport *record)
    {
        // The pointer's type picks the overload: this one fills a single record, while the list
        // tests below pass a QList pointer to the same name.
        return UserToImport::fromByteArray(bytes, record);
    }
};

// The name goes into SCOPED_TRACE, so a failure inside a loop tells which row it came from. It is
// a std::string because the pair test joins two names with +.
template <typename T>
struct RoundTripRow
{
    std::string name;
    T value;
};

// Each entity form: its serialiser, a value a read target holds before the read, what the null value reads back
// as, and the values that travel.
struct TextMessageRoundTrip
{
    static constexpr const char *kName = "TextMessage";
    using Entity = TextMessage;
    using Form = TextMessageSerializer;
    // Id 999 occurs in none of the rows, so a reader that skipped the id would leave a visible
    // trace. Fields the sample helper fills in by itself may match those of a row, which is why
    // the rows are also read over one another.
    static Entity other() { return textMessage(999, "other"); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        // The rows push fields to their edges: a negative third id-like number, a negative and a
        // largest 64-bit value in the last two fields, and the smallest possible id. The emoji
        // takes two UTF-16 units in a QString, so a text cut or converted unit by unit would not
        // come back equal.
        return {
            {"IssueInDiscussionWithProperties", textMessage(11)},
            {"RegularPlainWithDefaultProperties",
             TextMessage(1, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain, "x", TextMessageProperties(),
                         0, 0)},
            {"MeetingLatexWithEmptyText",
             TextMessage(5, 6, 7, -1, TextMessageType::Meeting, TextMarkupType::TextLatex, "", TextMessageProperties(),
                         -5, std::numeric_limits<qint64>::max())},
            {"Utf8TextAndExtremeIds", textMessage(std::numeric_limits<qint64>::min(), QString::fromUtf8("grüße 🙂\n"))},
        };
    }
};

struct AttachmentRoundTrip
{
    static constexpr const char *kName = "Attachment";
    using Entity = Attachment;
    using Form = AttachmentSerializer;
    static Entity other() { return attachment(999, "other"); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        // The largest qint64 as file size fails if the size passes through a narrower type. The
        // checksum of twenty 0xAB bytes has the high bit set in each byte, so it can't pass
        // through a text conversion unchanged by luck.
        return {
            {"ReadyWithThumbnail", attachment(12)},
            {"InitialWithoutChecksumOrName",
             Attachment(1, 2, 3, AttachmentState::Initial, "", 0, QByteArray(), AttachmentProperties(), 0, 0)},
            {"Utf8NameAndLargeFile",
             Attachment(4, 5, 6, AttachmentState::ChecksumVerificationOnServerSideMismatch,
                        QString::fromUtf8("отчёт.txt"), std::numeric_limits<qint64>::max(), QByteArray(20, '\xAB'),
                        AttachmentProperties(), 1, 2)},
        };
    }
};

struct UserRoundTrip
{
    static constexpr const char *kName = "User";
    using Entity = User;
    using Form = UserSerializer;
    static Entity other() { return user(999, "other"); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        // The rows built here leave the third argument, the password hash, empty, because the
        // serialiser writes an empty string in its place and a verifier would not come back from
        // the bytes.
        return {
            {"AdminInDeletionWithProfile", user(13)},
            {"ActiveWithDefaultProfile", User(1, "u", "", UserStatus::Active, false, UserProperties(), 0, 0)},
            {"SuspendedWithUtf8Name",
             User(2, QString::fromUtf8("Zoë"), "", UserStatus::Suspended, false, UserProperties(), -1, -2)},
        };
    }
};

struct RoomRoundTrip
{
    static constexpr const char *kName = "Room";
    using Entity = Room;
    using Form = RoomSerializer;
    static Entity other() { return room(999, "other"); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        return {
            {"PublicWithProperties", room(14)},
            {"PrivateWithoutName", Room(1, RoomType::Private, "", RoomProperties(), 0, 0)},
        };
    }
};

struct UserPictureRoundTrip
{
    static constexpr const char *kName = "UserPicture";
    using Entity = UserPicture;
    using Form = UserPictureSerializer;
    static Entity other() { return userPicture(999); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        return {
            {"WithImage", userPicture(15)},
            {"WithoutImage", UserPicture(1, QByteArray(), UserPictureProperties(), 0, 0)},
        };
    }
};

struct UserToImportRoundTrip
{
    static constexpr const char *kName = "UserToImport";
    using Entity = UserToImport;
    using Form = UserToImportForm;
    static Entity other() { return userToImport("other"); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        return {
            {"AdminWithRoomsAndPassword", userToImport()},
            {"EmptyPasswordAndNoRooms", UserToImport("carol", "", UserStatus::Active, false, UserProperties(), {}, {})},
        };
    }
};

struct UserSessionInfoRoundTrip
{
    static constexpr const char *kName = "UserSessionInfo";
    using Entity = UserSessionInfo;
    using Form = UserSessionInfoSerializer;
    static Entity other() { return userSessionInfo("other"); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        // 0xFFFFFFFF is the top of the unsigned 32-bit range and would turn into -1 if it were
        // read as signed. The third row has default-looking fields throughout; the round-trip
        // helper expects zero bytes for it exactly when isNull() holds.
        return {
            {"IosClient", userSessionInfo()},
            {"HighestAddressWebClient", UserSessionInfo("h", -1, 0xFFFFFFFFu, ClientType::Web)},
            {"EmptyHashUnknownClient", UserSessionInfo(QByteArray(), 0, 0, ClientType::Unknown)},
        };
    }
};

struct SvcVideoFrameRoundTrip
{
    static constexpr const char *kName = "SvcVideoFrame";
    using Entity = SvcVideoFrame;
    using Form = SvcVideoFrameSerializer;
    // This target has no layers, so it can't show whether old layers survive a read; reading the
    // delta frame row over the key frame row does that.
    static Entity other() { return SvcVideoFrame(99, false, {}, QSize(1, 1)); }
    static Entity nullRead() { return Entity(); }
    static QList<RoundTripRow<Entity>> rows()
    {
        return {
            {"KeyFrameWithTwoLayers", svcVideoFrame()},
            {"DeltaFrameWithoutLayers", SvcVideoFrame(-1, false, {}, QSize(0, 0))},
        };
    }
};

// The health figures have no null form on the wire: a null record travels as fifteen zeros.
struct ServerHealthRoundTrip
{
    static constexpr const char *kName = "ServerHealth";
    using Entity = TorvexServerHealth;
    using Form = ServerHealthSerializer;
    static Entity other() { return TorvexServerHealth(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9); }
    // The expected record is built from explicit zeros because it must differ from a null one: its
    // bytes are not empty, and expectEntityReadBack then requires isNull() to be false. A null
    // record therefore loses its nullness on the way.
    static Entity nullRead() { return TorvexServerHealth(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }
    static QList<RoundTripRow<Entity>> rows() { return {{"AllFigures", serverHealth()}}; }
};

// Writes the value and reads it into a target that holds `before`: the read gives `expected`, without a log line.
// The null value of an entity is zero bytes.
template <typename Form, typename T>
void expectEntityReadBack(const T &value, const T &before, const T &expected)
{
    // Capturing starts before the write, so a log line from either the writer or the reader fails
    // the check at the end.
    LogCapture log;
    const QByteArray bytes = Form::toByteArray(value);
    // Emptiness is compared with the expected value, not the written one. For the health figures
    // the written value may be null while its bytes are not empty, and only the expected record
    // describes that.
    EXPECT_EQ(bytes.isEmpty(), expected.isNull());
    T read = before;
    // A failed ASSERT leaves this helper only, so the caller's loop still goes on to the next row.
    // It also needs the helper to return void.
    ASSERT_TRUE(Form::fromByteArray(bytes, &read));
    EXPECT_EQ(read, expected);
    // Checked apart from equality, so the test doesn't depend on operator== telling a null record
    // from one whose fields all have default values.
    EXPECT_EQ(read.isNull(), expected.isNull());
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

// Reads the value once more with extra items behind the entity's own: they are left unread.
template <typename Form, typename T>
void expectExtraItemsIgnored(const T &value, const T &before, const T &expected)
{
    LogCapture log;
    ArgList withExtraItems;
    // The extra items are added to the parsed list, which is then encoded again, so the result is
    // one well-formed argument list and not two byte strings joined together.
    ASSERT_TRUE(ArgList::fromByteArray(Form::toByteArray(value), &withExtraItems));
    withExtraItems.addInt32(77);
    withExtraItems.addString(QStringLiteral("extra"));
    // The target starts with foreign content here too, so a reader that refused the longer list
    // but still returned true would be noticed.
    T readWithExtraItems = before;
    ASSERT_TRUE(Form::fromByteArray(withExtraItems.toByteArray(), &readWithExtraItems));
    EXPECT_EQ(readWithExtraItems, expected);
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

// The fixture holds no state; gtest needs a class template here to create one suite per traits
// type.
template <typename Traits>
class EntityRoundTripTest : public testing::Test
{
};

using RoundTripForms = testing::Types<TextMessageRoundTrip, AttachmentRoundTrip, UserRoundTrip, RoomRoundTrip,
                                      UserPictureRoundTrip, UserToImportRoundTrip, UserSessionInfoRoundTrip,
                                      SvcVideoFrameRoundTrip, ServerHealthRoundTrip>;

// Each form's tests are named after its entity.
struct RoundTripFormName
{
    // gtest calls this with the type's index in the list, which is ignored because the name comes
    // from the traits.
    template <typename Traits>
    static std::string GetName(int)
    {
        return Traits::kName;
    }
};

// The third argument replaces gtest's default suffixes, which are plain indices, so reordering the
// type list doesn't rename the suites.
TYPED_TEST_SUITE(EntityRoundTripTest, RoundTripForms, RoundTripFormName);

TYPED_TEST(EntityRoundTripTest, NullValueReadsBackAsTheFormDefines)
{
    using Entity = typename TypeParam::Entity;
    // Only the form is given explicitly; the entity type is deduced from the arguments. The target
    // holds other(), so a reader that accepts the bytes but leaves the target alone fails.
    expectEntityReadBack<typename TypeParam::Form>(Entity(), TypeParam::other(), TypeParam::nullRead());
}

TYPED_TEST(EntityRoundTripTest, EveryRowReadsBackOverAnotherValue)
{
    for (const auto &row : TypeParam::rows()) {
        SCOPED_TRACE(row.name);
        expectEntityReadBack<typename TypeParam::Form>(row.value, TypeParam::other(), row.value);
    }
}

// A read replaces every field, lists included, whatever the target held.
TYPED_TEST(EntityRoundTripTest, EveryRowReadsBackOverEveryOtherRow)
{
    // Rows are paired with themselves as well, so four rows give sixteen reads. For the video
    // frame, the key frame has two layers: a reader that appended instead of replacing would end
    // with four when reading it over itself, and with two when reading the delta frame over it.
    const auto rows = TypeParam::rows();
    for (const auto &row : rows) {
        for (const auto &before : rows) {
            SCOPED_TRACE(row.name + " over " + before.name);
            expectEntityReadBack<typename TypeParam::Form>(row.value, before.value, row.value);
        }
    }
}

TYPED_TEST(EntityRoundTripTest, ItemsBehindTheEntityAreIgnored)
{
    using Entity = typename TypeParam::Entity;
    for (const auto &row : TypeParam::rows()) {
        SCOPED_TRACE(row.name);
        expectExtraItemsIgnored<typename TypeParam::Form>(row.value, TypeParam::other(), row.value);
    }
    // Where null is zero bytes, the case is skipped: the extra items would then stand where the
    // entity's first fields belong and would no longer be extra. The health form writes its
    // fifteen items even for null, so it takes this branch.
    if (!TypeParam::Form::toByteArray(Entity()).isEmpty()) {
        SCOPED_TRACE("Null");
        // The target starts out null here, so the read has to turn it into the record of zeros.
        expectExtraItemsIgnored<typename TypeParam::Form>(Entity(), Entity(), TypeParam::nullRead());
    }
}

TEST(SvcVideoFrameReadTest, NegativeLayerCountReadsAsFrameWithoutLayers)
{
    ArgList args;
    args.addInt32(3);
    args.addBool(true);
    // With a count of -2 the reader takes no layer items, so the size that follows directly is the
    // original size. Had it tried to read a layer, 640 by 480 would have been used up as that
    // layer's size.
    args.addInt32(-2);
    args.addSize(QSize(640, 480));
    SvcVideoFrame read;
    LogCapture log;
    ASSERT_TRUE(SvcVideoFrameSerializer::fromByteArray(args.toByteArray(), &read));
    EXPECT_EQ(read, SvcVideoFrame(3, true, {}, QSize(640, 480)));
    EXPECT_EQ(log.count(), 0);
}

TEST(ServerHealthFormTest, EveryRecordIsFifteenItems)
{
    // The second record is null and must still give all the items. Fifteen is the sum of the
    // health row in the table below: eight 64-bit integers, three doubles and four 32-bit
    // integers.
    for (const TorvexServerHealth &health : {serverHealth(), TorvexServerHealth()}) {
        ArgList items;
        ASSERT_TRUE(ArgList::fromByteArray(ServerHealthSerializer::toByteArray(health), &items));
        EXPECT_EQ(items.count(), 15) << health.toString().toStdString();
    }
}

// The items of each entity form as the wire has them, built here item by item from the form's table.
struct WireFormRow
{
    // Ends up in the test's name through rowName, and gtest accepts only letters, digits and
    // underscores there, without repeats.
    std::string name;
    // Both sides are functions, so the serialisers run inside the test body and not while the
    // table is being built.
    std::function<QByteArray()> written;
    std::function<ArgList()> expected;
};

class EntityWireFormTest : public testing::TestWithParam<WireFormRow>
{
};

TEST_P(EntityWireFormTest, ItemsAreTheFieldsInTableOrder)
{
    // The encoded bytes are compared, not parsed items. Hex makes a mismatch readable and shows at
    // which position the two forms part.
    EXPECT_EQ(GetParam().written().toHex(), GetParam().expected().toByteArray().toHex());
}

// The literals repeat what the sample helpers set, so a changed sample needs the same change here.
// Where neighbouring fields have the same type they mostly hold different values, so that swapping
// them shows up.
INSTANTIATE_TEST_SUITE_P(Forms, EntityWireFormTest,
    testing::Values(
        WireFormRow{"TextMessage", [] { return TextMessageSerializer::toByteArray(textMessage(11)); },
                    [] {
                        ArgList args;
                        args.addInt64(11);
                        args.addInt64(21);
                        args.addInt64(31);
                        args.addInt64(3);
                        // 256 doesn't fit into eight bits, so this field needs the 16-bit item,
                        // while the next one makes do with eight.
                        args.addInt16(256);
                        args.addInt8(3);
                        args.addString("Hello");
                        // The properties are encoded by their own class on both sides, so this row
                        // fixes the position of the blob and not its inner layout.
                        args.addByteArray(textMessage(11).properties().toByteArray());
                        args.addInt64(1700000000123);
                        args.addInt64(1700000000456);
                        return args;
                    }},
        WireFormRow{"Attachment", [] { return AttachmentSerializer::toByteArray(attachment(12)); },
                    [] {
                        ArgList args;
                        args.addInt64(12);
                        args.addInt64(41);
                        args.addInt64(31);
                        args.addInt8(15);
                        args.addString("report.pdf");
                        args.addInt64(123456789);
                        // The checksum begins with a zero byte, so code treating it as a C string
                        // would see it as empty.
                        args.addByteArray(QByteArray::fromHex("00ff10e3"));
                        args.addByteArray(attachment(12).properties().toByteArray());
                        args.addInt64(1700000000123);
                        args.addInt64(1700000000456);
                        return args;
                    }},
        WireFormRow{"User", [] { return UserSerializer::toByteArray(user(13)); },
                    [] {
                        ArgList args;
                        args.addInt64(13);
                        args.addString("alice");
                        // The place of the password hash: the item stays in the form as an empty
                        // string, which keeps the later fields at their positions.
                        args.addString("");
                        args.addInt8(2);
                        args.addBool(true);
                        args.addByteArray(user(13).properties().toByteArray());
                        args.addInt64(1700000000123);
                        args.addInt64(1700000000456);
                        return args;
                    }},
        WireFormRow{"Room", [] { return RoomSerializer::toByteArray(room(14)); },
                    [] {
                        ArgList args;
                        args.addInt64(14);
                        args.addInt8(1);
                        args.addString("General");
                        args.addByteArray(room(14).properties().toByteArray());
                        args.addInt64(1700000000123);
                        args.addInt64(1700000000456);
                        return args;
                    }},
        WireFormRow{"UserPicture", [] { return UserPictureSerializer::toByteArray(userPicture(15)); },
                    [] {
                        ArgList args;
                        args.addInt64(15);
                        args.addByteArray(QByteArray::fromHex("89504e470d0a1a0a"));
                        // The sample's properties come to zero bytes, yet the item is still
                        // written, so the two numbers after it don't move up.
                        args.addByteArray(QByteArray());
                        args.addInt64(1700000000123);
                        args.addInt64(1700000000456);
                        return args;
                    }},
        WireFormRow{"UserToImport", [] { return userToImport().toByteArray(); },
                    [] {
                        ArgList args;
                        args.addString("bob");
                        // Unlike the User form, an import record carries its password in the
                        // bytes.
                        args.addString("s3cret");
                        args.addInt8(1);
                        args.addBool(true);
                        args.addByteArray(userToImport().properties().toByteArray());
                        // The two lists share the 5 but differ otherwise, so writing them in the
                        // wrong order would be noticed.
                        args.addInt64Vector({3, 5});
                        args.addInt64Vector({5, 8});
                        return args;
                    }},
        WireFormRow{"UserSessionInfo", [] { return UserSessionInfoSerializer::toByteArray(userSessionInfo()); },
                    [] {
                        ArgList args;
                        args.addByteArray(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
                        args.addInt64(1700000000123);
                        // The value lies above 0x7FFFFFFF, so it needs an unsigned 32-bit item.
                        args.addUInt32(0xC0A8010Au);
                        args.addInt8(5);
                        return args;
                    }},
        WireFormRow{"ServerHealth", [] { return ServerHealthSerializer::toByteArray(serverHealth()); },
                    [] {
                        ArgList args;
                        // The order of the three loops is the order on the wire: 64-bit integers
                        // first, then doubles, then 32-bit integers. The LL suffixes give the
                        // braced list a single element type, without which it would not compile.
                        for (qint64 value : {1LL, 1700000000123LL, 3LL, 4LL, 5LL, 6LL, 7LL, 8LL})
                            args.addInt64(value);
                        for (double value : {12.5, 0.25, 100.0})
                            args.addDouble(value);
                        // The last figure is the smallest qint32, which shows that these items
                        // keep their sign.
                        for (qint32 value : {11, 12, 13, std::numeric_limits<qint32>::min()})
                            args.addInt32(value);
                        return args;
                    }},
        WireFormRow{"SvcVideoFrameLayersBetweenCountAndOriginalSize",
                    [] { return SvcVideoFrameSerializer::toByteArray(svcVideoFrame()); },
                    [] {
                        ArgList args;
                        args.addInt32(7);
                        args.addBool(true);
                        // The count says how many groups of three follow, each a size, a 32-bit
                        // number and a byte array. Here that is 320 by 180, 0 and two bytes, then
                        // 1280 by 720, -3 and no bytes. The size after the second group belongs to
                        // the frame; it equals that layer's size, so only its position tells them
                        // apart.
                        args.addInt32(2);
                        args.addSize(QSize(320, 180));
                        args.addInt32(0);
                        args.addByteArray(QByteArray::fromHex("0001"));
                        args.addSize(QSize(1280, 720));
                        args.addInt32(-3);
                        args.addByteArray(QByteArray());
                        args.addSize(QSize(1280, 720));
                        return args;
                    }},
        WireFormRow{"UserSessionInfoListKeepsListOrder",
                    [] {
                        return UserSessionInfoSerializer::toByteArray(
                            UserSessionInfoList{userSessionInfo("b"), UserSessionInfo(), userSessionInfo("a")});
                    },
                    [] {
                        ArgList args;
                        args.addByteArray(UserSessionInfoSerializer::toByteArray(userSessionInfo("b")));
                        // A null element becomes an empty byte array and keeps its slot, so the
                        // elements after it keep their index.
                        args.addByteArray(QByteArray());
                        args.addByteArray(UserSessionInfoSerializer::toByteArray(userSessionInfo("a")));
                        return args;
                    }},
        WireFormRow{"RoomSetOneItemPerRoomInIdOrder",
                    [] { return RoomSerializer::toByteArray(RoomSet({room(9), Room(), room(4)})); },
                    [] {
                        // The set is given as 9, null, 4 and written as null, 4, 9: the null room
                        // counts as a member and sorts before the positive ids.
                        ArgList args;
                        args.addByteArray(QByteArray());
                        args.addByteArray(RoomSerializer::toByteArray(room(4)));
                        args.addByteArray(RoomSerializer::toByteArray(room(9)));
                        return args;
                    }},
        WireFormRow{"EmptyUserListIsZeroBytes", [] { return UserSerializer::toByteArray(QList<User>()); },
                    [] { return ArgList(); }}),
    rowName<WireFormRow>);

TEST(UserSerializerTest, PasswordVerifierNeverLeavesTheServer)
{
    const User withVerifier(13, "alice", "$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA", UserStatus::Active, false,
                            UserProperties(), 1, 2);
    // Starts with a text the form never yields for this user, so a getString that returned true
    // without writing would fail the comparison below.
    QString passwordHash = "unread";
    ArgList items;
    ASSERT_TRUE(ArgList::fromByteArray(UserSerializer::toByteArray(withVerifier), &items));
    // Items are counted from zero, so 2 is the third one, after the id and the name. QString
    // compares null and empty strings as equal, so either would pass.
    ASSERT_TRUE(items.getString(2, &passwordHash));
    EXPECT_EQ(passwordHash, QString());

    ArgList listItems;
    // The list goes through a different overload from the single user, so it is checked
    // separately, this time on the raw bytes of the element.
    ASSERT_TRUE(ArgList::fromByteArray(UserSerializer::toByteArray(QList<User>{withVerifier}), &listItems));
    QByteArray element;
    ASSERT_TRUE(listItems.getByteArray(0, &element));
    EXPECT_FALSE(element.contains("argon2id"));
}

// Sets come out ordered by id without repeated ids; lists keep the order and the repeats of the bytes.
template <typename Form, typename Entity>
QByteArray listBytes(const QList<Entity> &elements)
{
    // Builds the container's bytes element by element, because a set orders itself and drops
    // repeats, so its own writer could not produce the unsorted, repeated input these tests need.
    ArgList args;
    for (const Entity &element : elements)
        args.addByteArray(Form::toByteArray(element));
    return args.toByteArray();
}

TEST(EntityListReadTest, SetsAreOrderedByIdWithoutRepeats)
{
    RoomSet rooms;
    // The ids 5, 3, 5 must come out as 3, 5.
    ASSERT_TRUE(RoomSerializer::fromByteArray(listBytes<RoomSerializer>(QList<Room>{room(5), room(3), room(5)}),
                                              &rooms));
    EXPECT_EQ(rooms, RoomSet({room(3), room(5)}));

    TextMessageSet textMessages;
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(
        listBytes<TextMessageSerializer>(QList<TextMessage>{textMessage(8), TextMessage(), textMessage(2)}),
        &textMessages));
    // The null message is kept as a member and comes first, before ids 2 and 8.
    EXPECT_EQ(textMessages, TextMessageSet({TextMessage(), textMessage(2), textMessage(8)}));

    AttachmentSet attachments;
    ASSERT_TRUE(AttachmentSerializer::fromByteArray(
        listBytes<AttachmentSerializer>(QList<Attachment>{attachment(7), attachment(7), attachment(1)}),
        &attachments));
    EXPECT_EQ(attachments, AttachmentSet({attachment(1), attachment(7)}));
}

TEST(EntityListReadTest, ListsKeepOrderRepeatsAndNullElements)
{
    const QList<User> users{user(5), User(), user(3), user(5)};
    // The target already holds a user, so a read that appended would give five elements instead of
    // four.
    QList<User> readUsers{user(1)};
    ASSERT_TRUE(UserSerializer::fromByteArray(UserSerializer::toByteArray(users), &readUsers));
    EXPECT_EQ(readUsers, users);

    const QList<UserToImport> records{userToImport("z"), UserToImport(), userToImport("a")};
    QList<UserToImport> readRecords;
    ASSERT_TRUE(UserToImport::fromByteArray(UserToImport::toByteArray(records), &readRecords));
    EXPECT_EQ(readRecords, records);

    // The hash "b" appears twice with other elements in between, so sorting or dropping repeats
    // would both change the result.
    const UserSessionInfoList infos{userSessionInfo("b"), UserSessionInfo(), userSessionInfo("a"),
                                    userSessionInfo("b")};
    UserSessionInfoList readInfos{userSessionInfo("c")};
    ASSERT_TRUE(UserSessionInfoSerializer::fromByteArray(UserSessionInfoSerializer::toByteArray(infos), &readInfos));
    EXPECT_EQ(readInfos, infos);
}

TEST(EntityListReadTest, ZeroBytesGiveEmptyContainers)
{
    LogCapture log;
    // Each container starts with one element, so a read that returns true on empty input without
    // clearing its target fails below.
    RoomSet rooms({room(1)});
    TextMessageSet textMessages({textMessage(1)});
    AttachmentSet attachments({attachment(1)});
    QList<User> users{user(1)};
    QList<UserToImport> records{userToImport()};
    UserSessionInfoList infos{userSessionInfo()};
    // EXPECT is used throughout because the containers don't depend on one another, and one
    // failure should not hide the rest.
    EXPECT_TRUE(RoomSerializer::fromByteArray(QByteArray(), &rooms));
    EXPECT_TRUE(TextMessageSerializer::fromByteArray(QByteArray(), &textMessages));
    EXPECT_TRUE(AttachmentSerializer::fromByteArray(QByteArray(), &attachments));
    EXPECT_TRUE(UserSerializer::fromByteArray(QByteArray(), &users));
    EXPECT_TRUE(UserToImport::fromByteArray(QByteArray(), &records));
    EXPECT_TRUE(UserSessionInfoSerializer::fromByteArray(QByteArray(), &infos));
    EXPECT_TRUE(rooms.isEmpty());
    EXPECT_TRUE(textMessages.isEmpty());
    EXPECT_TRUE(attachments.isEmpty());
    EXPECT_TRUE(users.isEmpty());
    EXPECT_TRUE(records.isEmpty());
    EXPECT_TRUE(infos.isEmpty());
    // The opposite direction: an empty list is written as zero bytes, so it is the same on the
    // wire as what was read above.
    EXPECT_EQ(UserSessionInfoSerializer::toByteArray(UserSessionInfoList()), QByteArray());
    EXPECT_EQ(log.count(), 0);
}

} // namespace
