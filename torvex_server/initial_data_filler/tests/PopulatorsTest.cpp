/*
 * Runs the populators behind the test users and the public room names, over a real server and with
 * files that the tests write. Most user tests go through makeUsers, which runs a populator to its
 * end and returns the accounts in id order; two tests start the populator themselves, to watch a
 * second start and ticks that come too early. The room name tests call createPublicRoomNames
 * directly and count the names, because their order is random.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TestDataFillerFixture.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "TestGreenClock.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/CharacterSource.h"
#include "impl/PublicRoomPopulator.h"
#include "impl/TestDataFillerContext.h"
#include "impl/UserPopulator.h"
#include "users/PasswordVerifier.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>

#include <algorithm>

using namespace initial_data_filler_impl;

namespace {

// The user name is the part before the first underscore, in lower case. The nickname ends at the
// first dot and has a space for each underscore, so Odd__Name.tar.JPG gives two spaces; the path
// is kept as it is.
TEST(CharacterSourceTest, APictureNameGivesUserNameNicknameAndPicture)
{
    EXPECT_EQ(CharacterSource::fromPicture("/p/Blue_Fox_7.jpg"),
              (Character{"blue", "Blue Fox 7", "/p/Blue_Fox_7.jpg"}));
    EXPECT_EQ(CharacterSource::fromPicture("/p/Odd__Name.tar.JPG"),
              (Character{"odd", "Odd  Name", "/p/Odd__Name.tar.JPG"}));
}

class UserPopulatorTest : public TestDataFillerFixture
{
protected:
    // The administrator comes on top of total: makeUsers(3) gives four accounts when the settings
    // have a complete administrator.
    QList<User> makeUsers(qint32 total)
    {
        writeConfig({{"characters_dirs", QJsonArray{"pictures"}}, {"total_number_of_users", total}});
        TestDataFillerContext *context = makeContext();
        // ASSERT_TRUE needs a function that returns nothing, so the failure is recorded here and
        // the empty list returned by hand.
        EXPECT_TRUE(context);
        if (!context)
            return {};
        EXPECT_TRUE(runPopulator(new UserPopulator(context)));
        const UserSet set = m_server.engine().userEngine()->selectAllUsers();
        QList<User> users(set.begin(), set.end());
        std::sort(users.begin(), users.end(), [](const User &a, const User &b) { return a.userId() < b.userId(); });
        return users;
    }

    static QStringList userNames(const QList<User> &users)
    {
        QStringList names;
        for (const User &user : users)
            names.append(user.userName());
        return names;
    }
};

TEST_F(UserPopulatorTest, OnePictureUsedThriceGivesNumberedUsersWithTheBaseNameAsPassword)
{
    // The text file must not count as a picture; otherwise a second character would take some of
    // the three users.
    writePictures({"Blue_Fox_7.jpg", "notes.txt"});
    LogCapture log;
    const QList<User> users = makeUsers(3);
    ASSERT_EQ(userNames(users), QStringList({"boss", "blue", "blue1", "blue2"}));
    EXPECT_EQ(users[0].properties().m_nickname, "The Boss");
    EXPECT_TRUE(users[0].isAdmin());
    EXPECT_TRUE(PasswordVerifier::check("Boss-secret-333", users[0].passwordHash()));
    const QStringList nicknames{"Blue Fox 7", "Blue Fox 7 1", "Blue Fox 7 2"};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(users[i].userName().toStdString());
        EXPECT_EQ(users[i].properties().m_nickname, nicknames[i - 1]);
        EXPECT_FALSE(users[i].isAdmin());
        EXPECT_TRUE(PasswordVerifier::isVerifier(users[i].passwordHash()));
        EXPECT_TRUE(PasswordVerifier::check("blue", users[i].passwordHash()));
        EXPECT_FALSE(PasswordVerifier::check("blue1", users[i].passwordHash()));
        EXPECT_FALSE(m_server.engine().userPictureEngine()->findUserPictureByUserId(users[i].userId())
                         .imageData().isEmpty());
    }
    // One verifier per character, each with its own salt.
    EXPECT_NE(users[1].passwordHash(), users[0].passwordHash());
    EXPECT_TRUE(log.contains(QtDebugMsg, "Done."));
    // The percentage sets the accounts made, administrator included, against the configured
    // number: 4 of 3 is 133.33%.
    EXPECT_TRUE(log.containsSubstring(QtDebugMsg, "4 users created; 133.33%, elapsed: "));
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts().join(QLatin1Char(10)).toStdString();
}

TEST_F(UserPopulatorTest, NoPicturesGiveTheEmptyCharacter)
{
    const QList<User> users = makeUsers(3);
    EXPECT_EQ(userNames(users), QStringList({"boss", "", "1", "2"}));
    // Ends the test before the indexing below if users are missing, which the comparison above
    // would not do.
    ASSERT_EQ(users.size(), 4);
    EXPECT_EQ(users[2].properties().m_nickname, " 1");
    EXPECT_FALSE(users[3].isAdmin());
}

TEST_F(UserPopulatorTest, APictureNamedLikeTheAdministratorMakesNoSecondAdministrator)
{
    writePictures({"Boss.jpg"});
    const QList<User> users = makeUsers(2);
    // The administrator's name counts as the first use of boss, so the generated users start at
    // boss1.
    ASSERT_EQ(userNames(users), QStringList({"boss", "boss1", "boss2"}));
    EXPECT_TRUE(users[0].isAdmin());
    EXPECT_FALSE(users[1].isAdmin());
    EXPECT_FALSE(users[2].isAdmin());
    EXPECT_TRUE(PasswordVerifier::check("boss", users[1].passwordHash()));
    EXPECT_FALSE(PasswordVerifier::check("Boss-secret-333", users[1].passwordHash()));
}

TEST_F(UserPopulatorTest, WithoutAnAdministratorPasswordOnlyTheGeneratedUsersAreMade)
{
    writePictures({"Blue_Fox_7.jpg"});
    m_settings.m_administratorPassword.clear();
    LogCapture log;
    const QList<User> users = makeUsers(2);
    EXPECT_EQ(userNames(users), QStringList({"blue", "blue1"}));
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{"Initial data not created: no administrator password in the initial accounts settings."});
}

TEST_F(UserPopulatorTest, ASecondStartChangesNothing)
{
    writeConfig({{"total_number_of_users", 1}});
    TestDataFillerContext *context = makeContext();
    ASSERT_TRUE(context);
    auto *populator = new UserPopulator(context);
    QSignalSpy done(populator, &Populator::done);
    LogCapture log;
    populator->startAndDeleteLaterWhenDone();
    // No event loop runs between the two calls; the second is refused with a critical line and
    // leaves the first run going.
    populator->startAndDeleteLaterWhenDone();
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Already started"});
    ASSERT_TRUE(done.wait(60000));
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(m_server.engine().userEngine()->selectAllUsers().size(), 2);
}

// The verifiers are made on the password pool: a tick before they are ready leaves everything as it was.
TEST_F(UserPopulatorTest, ATickWhoseVerifiersAreNotReadyMakesNoUser)
{
    writePictures({"Blue_Fox_7.jpg"});
    writeConfig({{"characters_dirs", QJsonArray{"pictures"}}, {"total_number_of_users", 2}});
    TestDataFillerContext *context = makeContext();
    ASSERT_TRUE(context);
    TestGreenClock clock;
    QThreadPool *pool = PasswordVerifierThreadPool::instance();
    QSemaphore release;
    const int threads = pool->maxThreadCount();
    // One blocking job per thread keeps the whole pool busy, so the verifiers have to queue behind
    // them.
    for (int i = 0; i < threads; ++i)
        pool->start([&release] { release.acquire(); });
    auto *populator = new UserPopulator(context);
    QSignalSpy done(populator, &Populator::done);
    LogCapture log;
    populator->startAndDeleteLaterWhenDone();
    clock.tickAt(10);
    clock.tickAt(20);
    // Up to the release, use checks that go on after a failure: leaving the test here would
    // destroy the semaphore while the pool's jobs still wait on it.
    EXPECT_TRUE(m_server.engine().userEngine()->selectAllUsers().isEmpty());
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(log.count(), 0) << log.texts().join(QLatin1Char(10)).toStdString();

    // One permit for each blocked job. waitForDone then also waits for the queued verifiers, so
    // the next tick finds them ready and makes all three accounts at once.
    release.release(threads);
    pool->waitForDone();
    clock.tickAt(30);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(m_server.engine().userEngine()->selectAllUsers().size(), 3);
    EXPECT_TRUE(log.contains(QtDebugMsg, "Done."));
}

struct RoomNamesCase
{
    const char *name;
    // Written as names/rooms.txt unless null.
    QByteArray nameFile;
    // Zero gives no names, and a negative number means neither doubling nor cut.
    qint32 total;
    QStringList distinctNames;
    // How often the names occur, in ascending order: which names the cut leaves single is drawn.
    QList<int> occurrences;
};

class PublicRoomNamesTest : public TestDataFillerFixture, public testing::WithParamInterface<RoomNamesCase>
{
};

TEST_P(PublicRoomNamesTest, NamesAreDoubledCutAndShuffled)
{
    // The extension in capitals shows that name files are matched without regard to case.
    if (!GetParam().nameFile.isNull())
        write("names/rooms.TXT", GetParam().nameFile);
    write("names/other.md", "Never a name\n");
    writeConfig({{"public_room_names_dirs", QJsonArray{"names"}}, {"total_number_of_public_rooms", GetParam().total}});
    TestDataFillerContext *context = makeContext();
    ASSERT_TRUE(context);
    PublicRoomPopulator populator(context);
    LogCapture log;
    const QStringList names = populator.createPublicRoomNames();
    // The map keeps its keys sorted, which is why the expected names are sorted before the
    // comparison.
    QMap<QString, int> counts;
    for (const QString &name : names)
        ++counts[name];
    QStringList distinctNames = counts.keys();
    QStringList expectedNames = GetParam().distinctNames;
    expectedNames.sort();
    EXPECT_EQ(distinctNames, expectedNames) << names.join(" | ").toStdString();
    QList<int> occurrences = counts.values();
    std::sort(occurrences.begin(), occurrences.end());
    EXPECT_EQ(occurrences, GetParam().occurrences);
    EXPECT_EQ(log.texts(QtDebugMsg), QStringList{'"' + names.join(" | ") + '"'});
}

// Welcome to Torvex joins the names from the files, and the list is doubled until it covers the
// total, then cut. Four names for seven rooms become 8 and are cut to 7, which leaves one name
// single and three double; one name for three rooms goes to 2, then 4, and is cut to 3. Empty
// lines are dropped, a line of two spaces is kept as a name, and a lone carriage return ends a
// line too.
const RoomNamesCase roomNamesCases[] = {
    {"NoNameFiles", QByteArray(), 3, {"Welcome to Torvex"}, {3}},
    {"NoRooms", "Lobby\n", 0, {}, {}},
    {"ThreeLinesForSevenRooms", "Lobby\r\n\n  \rGarden\n", 7, {"Welcome to Torvex", "Lobby", "  ", "Garden"},
     {1, 2, 2, 2}},
    {"NegativeKeepsEveryName", "Lobby\nGarden", -1, {"Welcome to Torvex", "Lobby", "Garden"}, {1, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Names, PublicRoomNamesTest, testing::ValuesIn(roomNamesCases), rowName<RoomNamesCase>);

} // namespace
