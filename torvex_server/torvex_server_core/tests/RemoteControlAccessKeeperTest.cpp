/*
 * Drives a RemoteControlAccessKeeper against fake server services and checks which sessions are
 * sent a Control message, in what order and with which user list. Each table row gets a fresh
 * fixture, runs its optional preparation, clears the recorded deliveries, acts, and compares what
 * was delivered as text. Separate tests cover the query per user and room, the warning for a
 * refused grant, and a keeper deleted while a replay is queued. Replays to new sessions pass
 * through the Qt event queue, so a test sees them only after runQueuedCalls.
 */
#include "FakeServerServices.h"
#include "LogCapture.h"

#include "remote_control/RemoteControlAccessKeeper.h"
#include "RowName.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The expected delivery texts and the fixture's member list spell this id out as 1, so changing it
// here means changing them too.
constexpr qint64 AllowerUserId = 1;

// The sharing session S of user 1; users 5, 7 (two devices) and 9 share rooms 3 and 4 with it; user 11 is
// connected but in none of them; room 6 holds users 5 and 7 without user 1.
class RemoteControlFixture
{
public:
    RemoteControlFixture()
    {
        // Both rooms get the same four members, 2 x 4 = 8 relations, and the allower is among them
        // because a grant needs the allower in the room.
        for (const qint64 roomId : {3, 4}) {
            for (const qint64 userId : {1, 5, 7, 9})
                services.relateUserToRoom(userId, roomId);
        }
        // With its users related but the allower absent, room 6 is the case where a grant is
        // refused because of the allower and not because of the listed users.
        services.relateUserToRoom(5, 6);
        services.relateUserToRoom(7, 6);
        services.addSession(QStringLiteral("S"), AllowerUserId, true);
        services.addSession(QStringLiteral("U5"), 5, true);
        services.addSession(QStringLiteral("U7a"), 7, true);
        services.addSession(QStringLiteral("U7b"), 7, true);
        services.addSession(QStringLiteral("U9"), 9, true);
        services.addSession(QStringLiteral("U11"), 11, true);
        // The keeper is told only the id of session S, not the user. It finds user 1 through the
        // services, which is why a row that makes them forget S sees allower -1.
        keeper = std::make_unique<RemoteControlAccessKeeper>(&services, FakeServerServices::sessionIdOf("S"));
    }

    // Runs the queued replays to new sessions.
    static void runQueuedCalls() { QCoreApplication::sendPostedEvents(); }

    FakeServerServices services;
    // Declared after services, so it is destroyed first and its pointer to them stays valid for
    // its whole life. Tests may also delete it early with reset().
    std::unique_ptr<RemoteControlAccessKeeper> keeper;
};

struct RemoteControlRow
{
    const char *name;
    // May be nullptr, which gives an empty std::function; the test body checks for that before
    // calling it. Messages sent during this step are not part of the expected deliveries.
    std::function<void(RemoteControlFixture &)> setUp;
    std::function<void(RemoteControlFixture &)> act;
    // Compared as a whole and in order; an empty list means that nothing at all may be sent.
    QStringList deliveries;
};

class RemoteControlGrantTest : public testing::TestWithParam<RemoteControlRow>
{
};

TEST_P(RemoteControlGrantTest, SendsEachChangeOfAGrantToTheUsersConcerned)
{
    LogCapture logs;
    RemoteControlFixture fixture;
    if (GetParam().setUp)
        GetParam().setUp(fixture);
    // Without this, the messages of the preparing grant would stand in front of those that the
    // action causes.
    fixture.services.clearRecords();
    GetParam().act(fixture);
    EXPECT_EQ(fixture.services.deliveries(), GetParam().deliveries);
}

// The usual starting state of the rows: room 3 is granted to [5,7], which reaches the three
// sessions U5, U7a and U7b.
void grant5And7InRoom3(RemoteControlFixture &fixture)
{
    fixture.keeper->setRemoteControlEnabled(3, {5, 7});
}

// Deliveries are listed per session, not per user: a grant to [5,7] gives three lines because user
// 7 has two devices. Within one change the users come in ascending order, and those removed from
// the list come after those still on it.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteControlGrantTest,
    testing::Values(
        RemoteControlRow{"AGrantIsSortedAndUniqueAndGoesToTheListedUsers",
                         nullptr,
                         [](RemoteControlFixture &fixture) { fixture.keeper->setRemoteControlEnabled(3, {7, 5, 7}); },
                         {"U5 <- Control(allower 1, room 3, [5,7])", "U7a <- Control(allower 1, room 3, [5,7])",
                          "U7b <- Control(allower 1, room 3, [5,7])"}},
        RemoteControlRow{"TheSameListInAnotherOrderWithDuplicatesSendsNothing",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) {
                             // Sorted and without duplicates, {7, 5, 5} becomes [5,7], which
                             // equals the stored grant, so there is no change to announce.
                             fixture.keeper->setRemoteControlEnabled(3, {7, 5, 5});
                         },
                         {}},
        RemoteControlRow{"AChangedListGoesToItsUsersThenTheRemovedGetAnEmptyList",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) { fixture.keeper->setRemoteControlEnabled(3, {9, 7}); },
                         {"U7a <- Control(allower 1, room 3, [7,9])", "U7b <- Control(allower 1, room 3, [7,9])",
                          "U9 <- Control(allower 1, room 3, [7,9])", "U5 <- Control(allower 1, room 3, [])"}},
        RemoteControlRow{"AnEmptyListForARoomWithoutGrantSendsNothing",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) { fixture.keeper->setRemoteControlEnabled(4, {}); },
                         {}},
        RemoteControlRow{"AnEmptyListWithdrawsTheGrantFromItsUsers",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) {
                             // The first call removes the grant and tells its three sessions; the
                             // second finds no grant and stays silent, so three deliveries are
                             // expected and not six.
                             fixture.keeper->setRemoteControlEnabled(3, {});
                             fixture.keeper->setRemoteControlEnabled(3, {});
                         },
                         {"U5 <- Control(allower 1, room 3, [])", "U7a <- Control(allower 1, room 3, [])",
                          "U7b <- Control(allower 1, room 3, [])"}},
        RemoteControlRow{"TheEndOfScreenSharingWithdrawsTheRoomOnce",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) {
                             // Room 4 has no grant, so this call sends nothing. Of the two calls
                             // for room 3 only the first still finds one.
                             fixture.keeper->disableRemoteControl(4);
                             fixture.keeper->disableRemoteControl(3);
                             fixture.keeper->disableRemoteControl(3);
                         },
                         {"U5 <- Control(allower 1, room 3, [])", "U7a <- Control(allower 1, room 3, [])",
                          "U7b <- Control(allower 1, room 3, [])"}},
        RemoteControlRow{"TheEndOfTheOwnSessionWithdrawsEveryRoomInAscendingOrder",
                         [](RemoteControlFixture &fixture) {
                             // Granted in descending room order, so the ascending order in the
                             // expected list must come from the keeper and not from the order of
                             // the calls.
                             fixture.keeper->setRemoteControlEnabled(4, {9});
                             fixture.keeper->setRemoteControlEnabled(3, {5});
                         },
                         [](RemoteControlFixture &fixture) {
                             // The end of a session that is not the keeper's own adds no line to
                             // the expected list; the two withdrawals belong to the end of S.
                             fixture.services.removeSession(QStringLiteral("U7a"));
                             fixture.services.removeSession(QStringLiteral("S"));
                         },
                         {"U5 <- Control(allower 1, room 3, [])", "U9 <- Control(allower 1, room 4, [])"}},
        RemoteControlRow{"ANewSessionOfAGrantedUserGetsEveryGrantOnAllItsConnections",
                         [](RemoteControlFixture &fixture) {
                             fixture.keeper->setRemoteControlEnabled(4, {7, 9});
                             fixture.keeper->setRemoteControlEnabled(3, {5, 7});
                         },
                         [](RemoteControlFixture &fixture) {
                             // The replay goes to each session of user 7, not just to the new one:
                             // two grants times three sessions make the six expected deliveries,
                             // room 3 before room 4.
                             fixture.services.addSession(QStringLiteral("U7c"), 7, true);
                             // User 11 is on no list, so this new session leads to no delivery.
                             fixture.services.addSession(QStringLiteral("U11b"), 11, true);
                             EXPECT_TRUE(fixture.services.deliveries().isEmpty()) << "the replay waits for the loop";
                             RemoteControlFixture::runQueuedCalls();
                         },
                         {"U7a <- Control(allower 1, room 3, [5,7])", "U7b <- Control(allower 1, room 3, [5,7])",
                          "U7c <- Control(allower 1, room 3, [5,7])", "U7a <- Control(allower 1, room 4, [7,9])",
                          "U7b <- Control(allower 1, room 4, [7,9])", "U7c <- Control(allower 1, room 4, [7,9])"}},
        RemoteControlRow{"TheReplayChecksThePoolAgainWhenItRuns",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) {
                             // The new session is gone again before the queue runs. The replay it
                             // caused is then dropped, although user 5 still has the session U5.
                             fixture.services.addSession(QStringLiteral("U5b"), 5, true);
                             fixture.services.removeSession(QStringLiteral("U5b"));
                             RemoteControlFixture::runQueuedCalls();
                         },
                         {}},
        RemoteControlRow{"ListedUsersOutsideTheRoomAreDropped",
                         nullptr,
                         [](RemoteControlFixture &fixture) {
                             // User 11 is connected but not in room 3, so {11, 5} shrinks to [5].
                             // In the next call {11} shrinks to an empty list for a room without a
                             // grant, which sends nothing.
                             fixture.keeper->setRemoteControlEnabled(3, {11, 5});
                             fixture.keeper->setRemoteControlEnabled(4, {11});
                         },
                         {"U5 <- Control(allower 1, room 3, [5])"}},
        RemoteControlRow{"ARoomTheAllowerIsNotInGrantsNothing",
                         nullptr,
                         [](RemoteControlFixture &fixture) { fixture.keeper->setRemoteControlEnabled(6, {5, 7}); },
                         {}},
        RemoteControlRow{"AnAllowerNoLongerInThePoolIsNamedMinusOne",
                         grant5And7InRoom3,
                         [](RemoteControlFixture &fixture) {
                             // With S gone from the services the allower can no longer be looked
                             // up, so the messages carry -1, yet the withdrawal still reaches the
                             // same three sessions.
                             fixture.services.forgetSessionSilently(QStringLiteral("S"));
                             fixture.keeper->disableRemoteControl(3);
                         },
                         {"U5 <- Control(allower -1, room 3, [])", "U7a <- Control(allower -1, room 3, [])",
                          "U7b <- Control(allower -1, room 3, [])"}}),
    rowName<RemoteControlRow>);

TEST(RemoteControlAccessKeeperTest, AnswersPerRoomForTheListedUsersOnly)
{
    LogCapture logs;
    RemoteControlFixture fixture;
    fixture.keeper->setRemoteControlEnabled(3, {9, 5});
    fixture.keeper->setRemoteControlEnabled(4, {7});
    fixture.keeper->setRemoteControlEnabled(6, {5});
    // User 11 is dropped, so the list comes down to the [5,9] that room 3 already has and the
    // answers for users 5 and 9 stay true.
    fixture.keeper->setRemoteControlEnabled(3, {5, 9, 11});

    struct Question
    {
        qint64 userId;
        qint64 roomId;
        bool expected;
    };
    // The false answers differ in their reason: users 7 and 5 are granted only in the other room,
    // room 6 was refused, user 11 was dropped from the list, and user 1 is the allower, not a
    // listed user.
    for (const Question &question : {Question{5, 3, true}, Question{9, 3, true}, Question{7, 4, true},
                                     Question{7, 3, false}, Question{5, 4, false}, Question{5, 6, false},
                                     Question{11, 3, false}, Question{1, 3, false}}) {
        EXPECT_EQ(fixture.keeper->isRemoteControlEnabled(question.userId, question.roomId), question.expected)
            << "user " << question.userId << " room " << question.roomId;
    }
}

TEST(RemoteControlAccessKeeperTest, ARefusedGrantIsLoggedWithItsIds)
{
    LogCapture logs;
    RemoteControlFixture fixture;
    fixture.keeper->setRemoteControlEnabled(6, {5});
    // The whole list of warnings is compared, so exactly one may appear: a sentence followed by
    // one indented line per id.
    EXPECT_EQ(logs.texts(QtWarningMsg),
              QStringList{QStringLiteral("Remote control grant refused: the allower is not related to the room\n"
                                         "  allowerUserId: 1\n  roomId: 6\n")});
}

TEST(RemoteControlAccessKeeperTest, ADeletedKeeperSendsNoQueuedReplay)
{
    RemoteControlFixture fixture;
    fixture.keeper->setRemoteControlEnabled(3, {5});
    // Queues a replay for user 5 that has not run when the keeper is deleted on the next line.
    fixture.services.addSession(QStringLiteral("U5b"), 5, true);
    fixture.keeper.reset();
    // Cleared after the deletion, so that only what the queue itself sends can make the check
    // below fail.
    fixture.services.clearRecords();
    // A queued call that outlived the keeper would run here on a destroyed object; the expectation
    // is that nothing is left to run.
    RemoteControlFixture::runQueuedCalls();
    EXPECT_TRUE(fixture.services.deliveries().isEmpty());
}

} // namespace
