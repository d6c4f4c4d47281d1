/*
 * Pins the stored bytes, the reading, the text form and the merging of the global and the room
 * permission sets. Written sets are compared with bytes put together by hand. Reads into an
 * existing set start from known contents, so that an untouched set can be told from a replaced
 * one, and a LogCapture made before the read shows whether the input was reported. The merger
 * tests add layers from the lowest to the highest and then call merge(), with whole sets for the
 * global merger and mainly one varied permission for the room merger.
 */
#include "permissions/GlobalPermissions.h"
#include "permissions/GlobalPermissionsMerger.h"
#include "permissions/RoomPermissions.h"
#include "permissions/RoomPermissionsMerger.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "PermissionStateLetters.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The stored entry of one key: Int16 key, ByteArray of length 2 holding the one-item list Int8 <state>.
QByteArray storedEntry(int key, int state)
{
    // The ten bytes are a template in which only the low byte of the key, at index 1, and the
    // state, at index 9, are replaced. The high byte of the key stays 0, so the helper fits keys
    // from 0 to 255; the tests use 1 to 24.
    QByteArray entry = QByteArray::fromHex("04000018020000000200");
    entry[1] = char(key);
    entry[9] = char(state);
    return entry;
}

// Joins the entries for keys 1 to keys with no header or count around them, so the size is ten
// times the number of keys: storedForm(7, 2) has 70 bytes.
QByteArray storedForm(int keys, int state)
{
    QByteArray bytes;
    for (int key = 1; key <= keys; ++key)
        bytes += storedEntry(key, state);
    return bytes;
}

// The states are stored as 0 for Denied, 1 for Granted and 2 for Inherited. Inherited permissions
// are written out as well, so a default set is as long as a granted one: 7 * 10 = 70 bytes for the
// global set and 24 * 10 = 240 for the room set. Renumbering a state or a key would change what
// already stored bytes mean.
TEST(PermissionSetsStoredFormTest, EveryKeyIsWrittenAsInt8InAscendingOrder)
{
    EXPECT_EQ(GlobalPermissions().toByteArray(), storedForm(7, 2));
    EXPECT_EQ(GlobalPermissions().toByteArray().size(), 70);
    EXPECT_EQ(GlobalPermissions::allGranted().toByteArray(), storedForm(7, 1));
    EXPECT_EQ(RoomPermissions().toByteArray(), storedForm(24, 2));
    EXPECT_EQ(RoomPermissions::allDenied().toByteArray().size(), 240);
    EXPECT_EQ(RoomPermissions::allDenied().toByteArray(), storedForm(24, 0));
}

TEST(PermissionSetsStoredFormTest, SharedConstantSetsHoldOneStateEach)
{
    EXPECT_EQ(GlobalPermissions::allGranted(), GlobalPermissions(G, G, G, G, G, G, G));
    EXPECT_EQ(GlobalPermissions::allDenied(), GlobalPermissions(D, D, D, D, D, D, D));
    // For the room sets the permissions under key 24 and key 1, the two ends of the key range,
    // stand for the rest.
    EXPECT_EQ(RoomPermissions::allGranted().m_canCreateMeetings, PermissionState::Granted);
    EXPECT_EQ(RoomPermissions::allDenied().m_canSendTextMessagesInMainThread, PermissionState::Denied);
}

struct GlobalRoundTripCase
{
    const char *name;
    GlobalPermissions permissions;
};

class GlobalPermissionsRoundTripTest : public testing::TestWithParam<GlobalRoundTripCase>
{
};

TEST_P(GlobalPermissionsRoundTripTest, ReadsBackEqualWithoutLog)
{
    LogCapture log;
    // No row is all denied, so a read that reports success without filling the set fails the
    // comparison below.
    GlobalPermissions read = GlobalPermissions::allDenied();
    // A failed read ends the test here, because the set would then still hold its start value and
    // comparing it would tell nothing more.
    ASSERT_TRUE(GlobalPermissions::fromByteArray(GetParam().permissions.toByteArray(), &read));
    EXPECT_EQ(read, GetParam().permissions) << read.toString().toStdString();
    EXPECT_EQ(log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlobalPermissionsRoundTripTest,
                         testing::Values(GlobalRoundTripCase{"AllInherited", GlobalPermissions()},
                                         GlobalRoundTripCase{"AllGranted", GlobalPermissions::allGranted()},
                                         GlobalRoundTripCase{"Mixed", GlobalPermissions(D, G, I, D, G, I, G)}),
                         rowName<GlobalPermissionsRoundTripTest::ParamType>);

TEST(RoomPermissionsRoundTripTest, OneDeniedPermissionSurvives)
{
    RoomPermissions permissions;
    // A single state that differs from the default reveals a permission written under one key and
    // read from another, which a set of equal states would hide.
    permissions.m_uiCanSeeRoomSidebar = PermissionState::Denied;
    LogCapture log;
    const RoomPermissions read = RoomPermissions::fromByteArray(permissions.toByteArray());
    EXPECT_EQ(read, permissions);
    EXPECT_EQ(read.m_uiCanSeeRoomSidebar, PermissionState::Denied);
    EXPECT_EQ(read.m_canCreateMeetings, PermissionState::Inherited);
    EXPECT_EQ(RoomPermissions::fromByteArray(RoomPermissions::allGranted().toByteArray()), RoomPermissions::allGranted());
    EXPECT_EQ(log.count(), 0);
}

// One input and its outcome. Where succeeds is false, expected repeats the set that the test
// passes in, because a failed read must leave it alone. criticalTexts lists the critical messages
// in order, and an empty list demands silence.
struct GlobalReadCase
{
    const char *name;
    QByteArray bytes;
    bool succeeds;
    GlobalPermissions expected;
    QStringList criticalTexts;
};

class GlobalPermissionsReadTest : public testing::TestWithParam<GlobalReadCase>
{
};

TEST_P(GlobalPermissionsReadTest, GivesTheSpecifiedSetAndLog)
{
    const GlobalReadCase &row = GetParam();
    LogCapture log;
    // This alternating set differs from the result of each successful row, so both a forgotten
    // write and an unwanted one on failure become visible. The failing rows spell out the same
    // seven states and must change together with it.
    GlobalPermissions read(G, D, G, D, G, D, G);
    EXPECT_EQ(GlobalPermissions::fromByteArray(row.bytes, &read), row.succeeds);
    EXPECT_EQ(read, row.expected) << read.toString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalTexts);
    // Comparing the total with the number of critical texts rules out messages of any other
    // severity.
    EXPECT_EQ(log.count(), row.criticalTexts.size());
}

// Two stored forms are accepted. The older one is a list starting with two bools, which become the
// first two permissions while the other five are Granted: false, true gives D, G, G, G, G, G, G.
// Input that fits neither form, such as a single bool or a list cut short, fails with one message.
// In the map form a missing key, or a value of another type, silently reads as Inherited. An
// unknown number also reads as Inherited but is logged, and does not stop the other keys: 7 under
// key 2 is reported while key 3 is still Granted.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalPermissionsReadTest,
    testing::Values(
        GlobalReadCase{"ZeroBytesAreAnEmptyMap", QByteArray(), true, GlobalPermissions(), {}},
        GlobalReadCase{"OlderFormOfTwoBools", [] { ArgList l; l.addBool(false); l.addBool(true); return l.toByteArray(); }(),
                       true, GlobalPermissions(D, G, G, G, G, G, G), {}},
        GlobalReadCase{"OlderFormIgnoresFurtherItems",
                       [] { ArgList l; l.addBool(true); l.addBool(false); l.addInt32(9); return l.toByteArray(); }(),
                       true, GlobalPermissions(G, D, G, G, G, G, G), {}},
        GlobalReadCase{"OlderFormReadsAnyNonZeroByteAsTrue", QByteArray::fromHex("01020100"), true,
                       GlobalPermissions(G, D, G, G, G, G, G), {}},
        GlobalReadCase{"OlderFormWithATruncatedItemIsNeitherForm",
                       [] { ArgList l; l.addBool(true); l.addBool(true); l.addInt32(9); return l.toByteArray().chopped(1); }(),
                       false, GlobalPermissions(G, D, G, D, G, D, G), {"ArgMap::fromByteArray failed"}},
        GlobalReadCase{"OnlyKeyFourDenied", argMapBytes([](ArgMap &m) { m.insertInt8(4, 0); }), true,
                       GlobalPermissions(I, I, I, D, I, I, I), {}},
        GlobalReadCase{"UnknownNumberReadsInheritedWithLog", argMapBytes([](ArgMap &m) { m.insertInt8(2, 7); m.insertInt8(3, 1); }),
                       true, GlobalPermissions(I, I, G, I, I, I, I), {"Unexpected intValue: 7"}},
        GlobalReadCase{"ValueOfAnotherTypeReadsInherited", argMapBytes([](ArgMap &m) { m.insertInt32(1, 0); }), true,
                       GlobalPermissions(), {}},
        GlobalReadCase{"UnknownKeysAreIgnored", argMapBytes([](ArgMap &m) { m.insertInt8(8, 0); m.insertInt8(-1, 0); }), true,
                       GlobalPermissions(), {}},
        GlobalReadCase{"NoArgListLeavesTheSetUnchanged", kNoArgList, false, GlobalPermissions(G, D, G, D, G, D, G),
                       {"ArgMap::fromByteArray failed"}},
        GlobalReadCase{"SingleBoolIsNeitherForm", [] { ArgList l; l.addBool(true); return l.toByteArray(); }(), false,
                       GlobalPermissions(G, D, G, D, G, D, G), {"ArgMap::fromByteArray failed"}}),
    rowName<GlobalPermissionsReadTest::ParamType>);

// The overload without an output set has no way to report failure except through the log: its all
// inherited result equals that of empty input.
TEST(GlobalPermissionsReadTest, ValueFormOfAFailedReadIsAllInherited)
{
    LogCapture log;
    EXPECT_EQ(GlobalPermissions::fromByteArray(kNoArgList), GlobalPermissions());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"ArgMap::fromByteArray failed"});
}

// The two bools that the global set accepts as its older form are refused here. Both failed reads
// share one set, which must still be all granted afterwards, and each adds its own message. The
// value form comes after the log check because it fails too and would add a third message.
TEST(RoomPermissionsReadTest, HasNoOlderFormAndLeavesTheSetUnchangedOnFailure)
{
    LogCapture log;
    RoomPermissions read = RoomPermissions::allGranted();
    ArgList twoBools;
    twoBools.addBool(false);
    twoBools.addBool(false);
    EXPECT_FALSE(RoomPermissions::fromByteArray(twoBools.toByteArray(), &read));
    EXPECT_FALSE(RoomPermissions::fromByteArray(kNoArgList, &read));
    EXPECT_EQ(read, RoomPermissions::allGranted());
    EXPECT_EQ(log.texts(QtCriticalMsg), (QStringList{"ArgMap::fromByteArray failed", "ArgMap::fromByteArray failed"}));
    EXPECT_EQ(RoomPermissions::fromByteArray(kNoArgList), RoomPermissions());
}

TEST(RoomPermissionsReadTest, EachKeyLandsInItsOwnMember)
{
    // Keys 1, 18 and 24 get alternating states, so that a swap of neighbours among them would
    // show. Key 25 lies just past the last known key and must be ignored. The permissions not
    // named stay Inherited in both sets.
    const RoomPermissions read = RoomPermissions::fromByteArray(
        argMapBytes([](ArgMap &m) { m.insertInt8(1, 0); m.insertInt8(18, 1); m.insertInt8(24, 0); m.insertInt8(25, 0); }));
    RoomPermissions expected;
    expected.m_canSendTextMessagesInMainThread = PermissionState::Denied;
    expected.m_canShareScreen = PermissionState::Granted;
    expected.m_canCreateMeetings = PermissionState::Denied;
    EXPECT_EQ(read, expected) << read.toString().toStdString();
}

// The two sets print differently: the global set gives state names, the room set the stored
// numbers, so a denied permission reads Denied in one and 0 in the other.
TEST(PermissionSetsTextTest, GlobalSetPrintsStateNamesAndRoomSetNumbers)
{
    EXPECT_EQ(GlobalPermissions(D, G, I, I, I, I, G).toString(),
              "GlobalPermissions[m_canCreatePrivateRoom.name()=Denied, m_canCreatePublicRoom.name()=Granted, "
              "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, m_canChangePassword.name()=Inherited, "
              "m_uiCanSeeTaskBoard.name()=Inherited, m_uiCanSeeMeetingBoard.name()=Inherited, "
              "m_canRenewWebApiAccessToken.name()=Granted]");
    RoomPermissions room;
    room.m_canSendTextMessagesInMainThread = PermissionState::Denied;
    room.m_canCreateMeetings = PermissionState::Granted;
    const QString text = room.toString();
    EXPECT_TRUE(text.startsWith("RoomPermissions[m_canSendTextMessagesInMainThread=0, m_canSendTextMessagesInDiscussion=2, "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(", m_canCreateIssues=2, m_canCreateMeetings=1]")) << text.toStdString();
    // One equals sign per permission proves that all 24 are printed, although only both ends of
    // the text are compared.
    EXPECT_EQ(text.count(u'='), 24);
}

// Comparing addresses proves that the accessors return references to the members themselves and
// not copies, which assigning through them depends on.
TEST(RoomPermissionsAccessorTest, PairedAccessorsPickTheDiscussionVariantOnTrue)
{
    RoomPermissions p;
    EXPECT_EQ(&p.canSendTextMessages(false), &p.m_canSendTextMessagesInMainThread);
    EXPECT_EQ(&p.canSendTextMessages(true), &p.m_canSendTextMessagesInDiscussion);
    EXPECT_EQ(&p.canEditOrDeleteOwnTextMessages(false), &p.m_canEditOrDeleteOwnTextMessagesInMainThread);
    EXPECT_EQ(&p.canEditOrDeleteOwnTextMessages(true), &p.m_canEditOrDeleteOwnTextMessagesInDiscussion);
    EXPECT_EQ(&p.canAttachOrDeleteFilesInOwnTextMessages(false), &p.m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread);
    EXPECT_EQ(&p.canAttachOrDeleteFilesInOwnTextMessages(true), &p.m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion);
    EXPECT_EQ(&p.canSendFilesIntoRoom(false), &p.m_canSendFilesIntoRoomInMainThread);
    EXPECT_EQ(&p.canSendFilesIntoRoom(true), &p.m_canSendFilesIntoRoomInDiscussion);
    // Writes through the returned reference. The const overload must then see Granted in the
    // discussion member, while the main thread member keeps its default.
    p.canSendFilesIntoRoom(true) = PermissionState::Granted;
    const RoomPermissions &constP = p;
    EXPECT_EQ(constP.canSendFilesIntoRoom(true), PermissionState::Granted);
    EXPECT_EQ(constP.canSendFilesIntoRoom(false), PermissionState::Inherited);
}

// The layers stand lowest first, the order in which they are added. Reversing them changes the
// result wherever two layers decide the same permission.
struct GlobalMergeCase
{
    const char *name;
    std::vector<GlobalPermissions> layers;
    GlobalPermissions expected;
};

class GlobalPermissionsMergerTest : public testing::TestWithParam<GlobalMergeCase>
{
};

// A layer decides a permission when its state is Denied or Granted; Inherited passes on what the
// lower layers gave.
TEST_P(GlobalPermissionsMergerTest, HighestDecidingLayerWinsPerPermission)
{
    GlobalPermissionsMerger merger;
    for (const GlobalPermissions &layer : GetParam().layers)
        merger.add(layer);
    EXPECT_EQ(merger.merge(), GetParam().expected) << merger.merge().toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalPermissionsMergerTest,
    testing::Values(
        GlobalMergeCase{"NoSetsIsAllInherited", {}, GlobalPermissions()},
        GlobalMergeCase{"AllGrantedUnderAllInheritedIsAllGranted", {GlobalPermissions::allGranted(), GlobalPermissions()},
                        GlobalPermissions::allGranted()},
        GlobalMergeCase{"PersonalLayerDecidesWhereItDoes",
                        {GlobalPermissions::allGranted(), GlobalPermissions(D, I, I, D, I, I, I)},
                        GlobalPermissions(D, G, G, D, G, G, G)},
        GlobalMergeCase{"DeniedThenGrantedIsGranted", {GlobalPermissions::allDenied(), GlobalPermissions::allGranted()},
                        GlobalPermissions::allGranted()},
        GlobalMergeCase{"EachPermissionIsMergedOnItsOwn",
                        {GlobalPermissions(G, D, I, I, G, D, I), GlobalPermissions(I, I, D, G, D, G, I)},
                        GlobalPermissions(G, D, D, G, D, G, I)}),
    rowName<GlobalPermissionsMergerTest::ParamType>);

// The states of one permission, m_canShareScreen, in the three layers from lowest to highest, and
// the state that must come out.
struct RoomMergeCase
{
    const char *name;
    PermissionState::Value basic;
    PermissionState::Value specific;
    PermissionState::Value personal;
    PermissionState::Value expected;
};

class RoomPermissionsMergerTest : public testing::TestWithParam<RoomMergeCase>
{
};

// The server's layering: basic set, room-specific set flagged restrictOnly, the member's personal set.
TEST_P(RoomPermissionsMergerTest, RoomSpecificLayerOnlyRestricts)
{
    const RoomMergeCase &row = GetParam();
    // Starting from all granted gives the permissions outside the table a grant to keep or to
    // lose, which the last two checks rely on.
    RoomPermissions basic = RoomPermissions::allGranted();
    RoomPermissions specific;
    RoomPermissions personal;
    basic.m_canShareScreen = row.basic;
    specific.m_canShareScreen = row.specific;
    personal.m_canShareScreen = row.personal;
    // Denied in the flagged layer only, so it must come out Denied in each row, whatever happens
    // to m_canShareScreen.
    specific.m_canSendNudge = PermissionState::Denied;
    RoomPermissionsMerger merger;
    merger.add(basic, false);
    // The flag belongs to the layer being added, and it also limits the layer after it: a personal
    // grant cannot lift a denial that comes from below the flagged layer.
    merger.add(specific, true);
    merger.add(personal, false);
    const RoomPermissions merged = merger.merge();
    EXPECT_EQ(merged.m_canShareScreen.name(), PermissionState(row.expected).name());
    EXPECT_EQ(merged.m_canSendNudge, PermissionState::Denied);
    EXPECT_EQ(merged.m_canCreateIssues, PermissionState::Granted);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomPermissionsMergerTest,
                         testing::Values(RoomMergeCase{"SpecificDenyPersonalGrant", G, D, G, G},
                                         RoomMergeCase{"BasicDenyPersonalGrantIsRefused", D, I, G, D},
                                         RoomMergeCase{"SpecificGrantIsDropped", G, G, I, G},
                                         RoomMergeCase{"SpecificGrantOverBasicDenyIsDropped", D, G, I, D},
                                         RoomMergeCase{"SpecificDenyWins", G, D, I, D}),
                         rowName<RoomPermissionsMergerTest::ParamType>);

TEST(RoomPermissionsMergerTest, NoSetsIsAllInherited)
{
    EXPECT_EQ(RoomPermissionsMerger().merge(), RoomPermissions());
}

} // namespace
