/*
 * Tests the directory synchronisation from its search parameters and its map of entries up to
 * whole runs against slapd, a fake directory or a bare listening socket. The whole-run tests store
 * options in the test engine, build a synchronizer, wait on its run counters and then compare
 * events, stored users and log lines. The event recorder and the log capture are made before the
 * run they watch. For a further run the test waits for a higher total of ended runs. The interval
 * rows also replace the timer clock, which the fixture puts back.
 */
#include "DirectoryEngineEventRecorder.h"
#include "DirectoryTestEngine.h"
#include "DirectoryTestLines.h"
#include "FakeDirectory.h"
#include "LdapSearchPresentFilter.h"
#include "LogCapture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "SlapdTestSuite.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "WaitUntil.h"
#include "directory/DirectoryServerSynchronizer.h"
#include "directory/DirectoryServerUserSynchronizerUtil.h"
#include "green_timer/GreenTimer.h"
#include "green_timer/GreenTimerContext.h"
#include "users/PasswordVerifier.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

using directory_test::TextLines;

LdapSearchResultEntry entryOf(const char *dn, const QList<LdapAttribute> &attributes)
{
    return LdapSearchResultEntry(QString::fromUtf8(dn), attributes);
}

LdapAttribute attributeOf(const char *type, const LdapValues &values)
{
    return LdapAttribute(QString::fromUtf8(type), values);
}

TEST(DirectoryUsersSearchTest, AsksForTheWholeSubtreeOfEntriesWithTheUserNameAttribute)
{
    const DirectoryServerOptions options(true, HostPort(QStringLiteral("127.0.0.1"), 389), false,
                                         QStringLiteral("cn=agent"), QStringLiteral("secret"),
                                         QStringLiteral("ou=people,dc=example,dc=test"), QStringLiteral("uid"), true,
                                         60000, DirectoryFieldMapping());
    // The doubled name must come out again unchanged: the list is passed on as given, without
    // removing duplicates.
    const QStringList names{"uid", "sn", "sn"};

    const LdapSearchParameters parameters = DirectoryServerSynchronizer::usersSearchParameters(options, names);

    EXPECT_EQ(parameters.baseDn(), QStringLiteral("ou=people,dc=example,dc=test"));
    // These are numbers of the LDAP protocol: scope 2 is the whole subtree, and 3 means that
    // aliases are always followed.
    EXPECT_EQ(parameters.scope(), 2);
    EXPECT_EQ(parameters.derefAliases(), 3);
    // Zero asks for no size limit from the client's side, though the server may still apply its
    // own. The time limit below is in seconds.
    EXPECT_EQ(parameters.sizeLimit(), 0);
    EXPECT_EQ(parameters.timeLimit(), 30);
    EXPECT_FALSE(parameters.typesOnly());
    ASSERT_EQ(parameters.filter()->type(), LdapSearchFilter::Present);
    EXPECT_EQ(static_cast<const LdapSearchPresentFilter &>(*parameters.filter()).attributeDesc(),
              QStringLiteral("uid"));
    EXPECT_EQ(parameters.attributes(), names);
}

TEST(DirectoryUsersMapTest, LowerCasedNamesInCodeUnitOrderFirstEntryOfANameWins)
{
    // Nine entries give four names. An entry without the attribute, without a value or with an
    // empty value is left out, and so is the one typed "UID", because the attribute type is
    // compared with its case. Of Bob's two values only the first names him.
    const QList<LdapSearchResultEntry> entries{
        entryOf("cn=Zed", {attributeOf("uid", {"Zed"})}),
        entryOf("cn=No uid", {attributeOf("cn", {"No uid"})}),
        entryOf("cn=No value", {attributeOf("uid", {})}),
        entryOf("cn=Empty", {attributeOf("uid", {""})}),
        entryOf("cn=Other case type", {attributeOf("UID", {"typecase"})}),
        entryOf("cn=Alice Smith", {attributeOf("cn", {"Alice Smith"}), attributeOf("uid", {"Alice"})}),
        entryOf("cn=Alice Other", {attributeOf("uid", {"alice"}), attributeOf("cn", {"Alice Other"})}),
        entryOf("cn=Arne", {attributeOf("uid", {"\xc3\x84rne"})}),
        entryOf("cn=Bob", {attributeOf("uid", {"Bob", "robert"})}),
    };
    LogCapture log;

    const DirectoryServerSyncRun::DirectoryUsers users =
        DirectoryServerSynchronizer::directoryUsersFromEntries(entries, QStringLiteral("uid"));

    // The last name starts with a letter beyond ASCII, whose code unit is above that of "z", so it
    // follows "zed" where a dictionary order would put it near "alice".
    EXPECT_EQ(
        TextLines{users.keys()}, TextLines{QStringList({"alice", "bob", "zed", QString::fromUtf8("\xc3\xa4rne")})});
    // Entry 5 is Alice Smith, the first of the two entries whose names become "alice".
    EXPECT_EQ(users.value("alice"), entries.at(5).attributes());
    EXPECT_EQ(TextLines{log.texts()},
        TextLines{QStringList({"Found duplicate userName records when synchronizing Directory Users,  "
                               "probably you have two or more Directory Users with different letters case,  "
                               "Torvex lower-cases all User names, duplicate userName : alice"})});
    // The duplicate name is the only thing warned about; the entries left out above add no line.
    EXPECT_EQ(log.count(QtWarningMsg), 1);
}

} // namespace

namespace {

constexpr int kRunWaitMs = 30000;
constexpr const char kPeopleDnSuffix[] = ",ou=people,dc=example,dc=test";

QByteArray pictureBytes(QRgb color)
{
    // One plain colour per picture, so pictures of different colours have different bytes and
    // cannot be mistaken for one another.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Encoded once and kept, so the bytes placed in the directory and the bytes compared after the run
// are the same.
const QByteArray &alicePicture()
{
    static const QByteArray bytes = pictureBytes(qRgb(200, 0, 0));
    return bytes;
}

const QByteArray &aliceNewPicture()
{
    static const QByteArray bytes = pictureBytes(qRgb(0, 0, 200));
    return bytes;
}

const QByteArray &carolPicture()
{
    static const QByteArray bytes = pictureBytes(qRgb(0, 200, 0));
    return bytes;
}

// Six people: two whose names differ in letter case only, one whose name the server does not accept, three e-mail
// addresses, a date of birth as eight digits and in ISO form, and two photos. "Alice" comes before "alice" both as
// added and by DN, so slapd returns her first.
QByteArray peopleLdif()
{
    // In LDIF a double colon marks a base64 value, which the binary photos need, and an empty line
    // ends an entry. The line breaks after each photo therefore have to stay.
    return "dn: cn=Alice Smith,ou=people,dc=example,dc=test\n"
           "objectClass: inetOrgPerson\ncn: Alice Smith\nuid: Alice\ngivenName: Alice\nsn: Smith\n"
           "mail: alice@example.test\nmail: alice.smith@example.test\nmail: a.smith@example.test\n"
           "carLicense: 19800102\njpegPhoto:: "
        + alicePicture().toBase64()
        + "\n\n"
          "dn: cn=Alice Zimmer,ou=people,dc=example,dc=test\n"
          "objectClass: inetOrgPerson\ncn: Alice Zimmer\nuid: alice\nsn: Zimmer\n\n"
          "dn: cn=Bad Name,ou=people,dc=example,dc=test\n"
          "objectClass: inetOrgPerson\ncn: Bad Name\nuid: bad name\nsn: Name\n\n"
          "dn: cn=Bob Brown,ou=people,dc=example,dc=test\n"
          "objectClass: inetOrgPerson\ncn: Bob Brown\nuid: bob\ngivenName: Bob\nsn: Brown\n"
          "carLicense: 1980-01-02\ntelephoneNumber: +1 555 0100\ntelephoneNumber: +1 555 0101\n\n"
          "dn: cn=Carol Cole,ou=people,dc=example,dc=test\n"
          "objectClass: inetOrgPerson\ncn: Carol Cole\nuid: carol\nsn: Cole\ntitle: Engineer\njpegPhoto:: "
        + carolPicture().toBase64()
        + "\n\n"
          "dn: cn=Dave Dune,ou=people,dc=example,dc=test\n"
          "objectClass: inetOrgPerson\ncn: Dave Dune\nuid: dave\nsn: Dune\n\n";
}

// Adds up the ways in which a run can end, so that a test can wait for the end first and check
// afterwards which way it was.
int runsEnded(const DirectoryServerSynchronizer &sync)
{
    const DirectoryServerSynchronizer::RunCounters &counters = sync.runCounters();
    return counters.sessionFailures + counters.searchFailures + counters.runsApplied;
}

// Waits for both conditions, since the count may be reached while a further run is still going.
// The count is a total since the synchronizer was made, so a second run is awaited with 2.
bool waitForRunsEnded(const DirectoryServerSynchronizer &sync, int count)
{
    return waitUntil([&] { return runsEnded(sync) >= count && !sync.isRunning(); }, kRunWaitMs);
}

// The lines of the synchronisation and its sessions, as "<level> <text>".
QStringList directoryLines(const LogCapture &log)
{
    // Indexed by Qt's message type, whose values run debug, warning, critical, fatal, info from 0
    // to 4. The order of the names must follow that.
    static const char *const kLevels[] = {"Debug", "Warning", "Critical", "Fatal", "Info"};
    QStringList lines;
    for (const CapturedLogEntry &entry : log.entries()) {
        // Searched for anywhere in the text, because lines such as "Creating User from Directory
        // Server" have the words in the middle. The second phrase catches the warning about
        // duplicate names.
        if (entry.text.contains(QLatin1String("Directory Server"))
            || entry.text.contains(QLatin1String("Directory Users")))
            lines.append(QString::fromLatin1(kLevels[entry.type]) + u' ' + entry.text);
    }
    return lines;
}

QStringList linesStartingWith(const QStringList &lines, const QString &prefix)
{
    QStringList matching;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

class DirectorySyncTest : public SlapdTestSuite<DirectorySyncTest>
{
public:
    // Holds the people of peopleLdif. Tests that change or stop a directory start one of their
    // own, so this one stays as the other tests expect it.
    static SlapdServer *makeSlapd() { return new SlapdServer(peopleLdif()); }

protected:
    // An interval row installs a clock that moves only when told to. Left in place, it would hold
    // up the timers of the tests that follow.
    void TearDown() override { GreenTimerContext::setClock(nullptr); }

    Engine *engine() { return m_testEngine.engine(); }
    UserEngine *users() { return engine()->userEngine(); }

    static DirectoryTestOptions agentOptions(quint16 port)
    {
        return DirectoryTestOptions{port, SlapdServer::AgentDn, SlapdServer::AgentPassword, SlapdServer::PeopleDn};
    }

    // Constructed under the options, so that its first run, at the next tick, reads them.
    std::unique_ptr<DirectoryServerSynchronizer> synchronizer(const DirectoryTestOptions &options)
    {
        m_testEngine.setDirectoryServerOptions(options.toOptions());
        auto sync = std::make_unique<DirectoryServerSynchronizer>(engine(), nullptr);
        // Set before control returns to the event loop, so the first run already works with these
        // timeouts.
        sync->setSessionTimeouts({5000, 2000});
        return sync;
    }

    // The properties come by value because the origin flag is set on this copy; whatever the
    // caller put in that flag is overwritten.
    void createUser(const QString &name, UserStatus status, bool isFromDirectory,
                    UserProperties properties = UserProperties())
    {
        properties.m_isUserFromDirectoryServer = isFromDirectory;
        // The fixed times 1000 and 2000 are far from the present, so a later write that stamps the
        // user shows up when whole users are compared.
        users()->createUser(User(users()->nextUserId(), name, PasswordVerifier::fromPassword(name + "-password"),
                                 status, false, properties, 1000, 2000));
    }

    DirectoryTestEngine m_testEngine;
};

TEST_F(DirectorySyncTest, FirstRunCreatesTheDirectoryUsersAndAnUnchangedSecondRunWritesNothing)
{
    LogCapture log;
    // Made before the synchronizer, so that the first run's events are all recorded.
    DirectoryEngineEventRecorder events(engine());
    const auto sync = synchronizer(agentOptions(s_slapd->port()));
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));

    EXPECT_EQ(sync->runCounters().runsApplied, 1);
    // Users are handled in name order, and a picture follows the creation of its user. Bob and
    // Dave have no photo and so cause one event each, and "bad name" causes none.
    EXPECT_EQ(TextLines{events.texts()},
              TextLines{QStringList({"UserCreatedEngineEvent alice", "UserPictureChangedEngineEvent alice",
                           "UserCreatedEngineEvent bob", "UserCreatedEngineEvent carol",
                           "UserPictureChangedEngineEvent carol", "UserCreatedEngineEvent dave"})});
    const User alice = users()->findUserByUserName("alice");
    EXPECT_EQ(alice.status(), UserStatus::Active);
    EXPECT_FALSE(alice.isAdmin());
    EXPECT_TRUE(alice.properties().m_isUserFromDirectoryServer);
    EXPECT_EQ(alice.properties().m_firstName, "Alice");
    EXPECT_EQ(alice.properties().m_lastName, "Smith");
    // The entry has three addresses, of which only the first is kept. Bob's two telephone numbers
    // below are both kept.
    EXPECT_EQ(alice.properties().m_emailAddresses, QStringList({"alice@example.test"}));
    // Written as 19800102 in Alice's entry and as 1980-01-02 in Bob's; both forms must give the
    // same date.
    EXPECT_EQ(alice.properties().m_dateOfBirth, QDate(1980, 1, 2));
    const User bob = users()->findUserByUserName("bob");
    EXPECT_EQ(bob.properties().m_dateOfBirth, QDate(1980, 1, 2));
    EXPECT_EQ(bob.properties().m_phoneNumbers, QStringList({"+1 555 0100", "+1 555 0101"}));
    // Bob has no mail attribute, which leaves a list with one empty string and not an empty list.
    EXPECT_EQ(bob.properties().m_emailAddresses, QStringList({""}));
    EXPECT_EQ(users()->findUserByUserName("carol").properties().m_jobTitle, "Engineer");
    EXPECT_TRUE(users()->findUserByUserName("bad name").isNull());

    // Collects the stored verifiers to show that they differ from each other. One value shared by
    // all new users would leave a set of one, not of four.
    QSet<QString> verifiers;
    for (const User &user : users()->selectAllUsers()) {
        EXPECT_TRUE(PasswordVerifier::isVerifier(user.passwordHash())) << user.userName().toStdString();
        EXPECT_FALSE(PasswordVerifier::isDigest(user.passwordHash())) << user.userName().toStdString();
        verifiers.insert(user.passwordHash());
    }
    EXPECT_EQ(verifiers.size(), 4);
    UserPictureEngine *pictures = engine()->userPictureEngine();
    EXPECT_EQ(pictures->findUserPictureByUserId(alice.userId()).imageData(), alicePicture());
    EXPECT_EQ(pictures->findUserPictureByUserId(users()->findUserByUserName("carol").userId()).imageData(),
              carolPicture());
    EXPECT_TRUE(pictures->findUserPictureByUserId(bob.userId()).isNull());

    const QStringList lines = directoryLines(log);
    EXPECT_EQ(TextLines{linesStartingWith(lines, "Info Creating User")},
              TextLines{QStringList({"Info Creating User from Directory Server, userName: alice",
                           "Info Creating User from Directory Server, userName: bob",
                           "Info Creating User from Directory Server, userName: carol",
                           "Info Creating User from Directory Server, userName: dave"})});
    EXPECT_EQ(linesStartingWith(lines, "Warning Found duplicate").size(), 1);
    EXPECT_EQ(TextLines{linesStartingWith(lines, "Warning Can't synchronize")},
        TextLines{QStringList({"Warning Can't synchronize User from Directory Server due to unsupported Torvex user "
                               "name (validation failure), userName: bad name"})});

    // Whole users are kept, times included, so the comparison after the second run also notices a
    // write that changed nothing but the last modified time.
    const UserSet usersAfterFirstRun = users()->selectAllUsers();
    events.clear();
    // Started by hand, so the test need not wait for the interval to pass.
    sync->startSync();
    ASSERT_TRUE(waitForRunsEnded(*sync, 2));
    EXPECT_EQ(sync->runCounters().runsApplied, 2);
    EXPECT_EQ(TextLines{events.texts()}, TextLines{QStringList()});
    EXPECT_EQ(users()->selectAllUsers(), usersAfterFirstRun);
    // The password used to bind must not turn up in any captured line, whichever part of the
    // program logged it.
    for (const QString &text : log.texts())
        EXPECT_FALSE(text.contains(SlapdServer::AgentPassword)) << text.toStdString();
}

TEST_F(DirectorySyncTest, ChangesInTheDirectoryReachTheUsersAndALeaverIsSuspendedOnce)
{
    // A directory of its own, because the entries are changed below and the shared one has to keep
    // its six people.
    SlapdServer directory(peopleLdif());
    QString error;
    ASSERT_TRUE(directory.start(&error)) << error.toStdString();
    const auto sync = synchronizer(agentOptions(directory.port()));
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));
    const User daveBefore = users()->findUserByUserName("dave");

    // Three changes in one call, separated by empty lines: a new last name for Bob, another photo
    // for Alice and no photo for Carol. Dave is then deleted separately.
    ASSERT_TRUE(directory.ldapmodify("dn: cn=Bob Brown,ou=people,dc=example,dc=test\nchangetype: modify\n"
                                     "replace: sn\nsn: Browning\n\n"
                                     "dn: cn=Alice Smith,ou=people,dc=example,dc=test\nchangetype: modify\n"
                                     "replace: jpegPhoto\njpegPhoto:: "
                                         + aliceNewPicture().toBase64()
                                         + "\n\n"
                                           "dn: cn=Carol Cole,ou=people,dc=example,dc=test\nchangetype: modify\n"
                                           "delete: jpegPhoto\n\n",
                                     &error))
        << error.toStdString();
    ASSERT_TRUE(directory.ldapdelete(QStringLiteral("cn=Dave Dune") + kPeopleDnSuffix, &error)) << error.toStdString();
    // Made after the first run, so the creation of the users appears neither in the log nor among
    // the events.
    LogCapture log;
    DirectoryEngineEventRecorder events(engine());
    sync->startSync();
    ASSERT_TRUE(waitForRunsEnded(*sync, 2));

    // A change of photo alone gives a picture event and no user update, as Alice and Carol show.
    // Dave's update is his suspension.
    EXPECT_EQ(TextLines{events.texts()},
        TextLines{QStringList({"UserPictureChangedEngineEvent alice", "UserUpdatedEngineEvent bob",
            "UserPictureDeletedEngineEvent carol", "UserUpdatedEngineEvent dave"})});
    EXPECT_EQ(users()->findUserByUserName("bob").properties().m_lastName, "Browning");
    const qint64 aliceId = users()->findUserByUserName("alice").userId();
    EXPECT_EQ(engine()->userPictureEngine()->findUserPictureByUserId(aliceId).imageData(), aliceNewPicture());
    EXPECT_TRUE(engine()->userPictureEngine()
                    ->findUserPictureByUserId(users()->findUserByUserName("carol").userId())
                    .isNull());
    const User dave = users()->findUserByUserName("dave");
    EXPECT_EQ(dave.status(), UserStatus::Suspended);
    // Puts the old status and the old last modified time back into the suspended user. If the
    // result equals the earlier Dave, the suspension touched nothing else.
    EXPECT_EQ(User(dave.userId(), dave.userName(), dave.passwordHash(), UserStatus::Active, dave.isAdmin(),
                   dave.properties(), dave.createdUtcMillis(), daveBefore.lastModifiedUtcMillis()),
              daveBefore);
    EXPECT_EQ(TextLines{linesStartingWith(directoryLines(log), "Info Suspending")},
              TextLines{QStringList({"Info Suspending User due to not being in Directory Server, userName: dave"})});

    // Dave is still missing from the directory in the third run. Being suspended already, he must
    // not be written or logged again.
    log.clear();
    events.clear();
    sync->startSync();
    ASSERT_TRUE(waitForRunsEnded(*sync, 3));
    EXPECT_EQ(sync->runCounters().runsApplied, 3);
    EXPECT_EQ(TextLines{events.texts()}, TextLines{QStringList()});
    EXPECT_EQ(TextLines{linesStartingWith(directoryLines(log), "Info Suspending")}, TextLines{QStringList()});
}

TEST_F(DirectorySyncTest, OnlyActiveDirectoryUsersMissingFromACompleteAnswerAreSuspended)
{
    // The stand-in answers every search with the entries "ann" and "bob" and success.
    FakeDirectory directory(QStringLiteral("segment"));
    ASSERT_TRUE(directory.isRunning());
    const DirectoryTestOptions options = agentOptions(directory.port());
    const QList<LdapAttribute> annAttributes{LdapAttribute(QStringLiteral("uid"), {"ann"})};
    UserProperties fromDirectory;
    fromDirectory.m_isUserFromDirectoryServer = true;
    // Ann gets exactly the properties that her directory entry leads to. The run then finds no
    // difference, and an update event for her would mean a needless write.
    createUser("ann", UserStatus::Active, true,
               DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(
                   fromDirectory, DirectoryTestEngine::fieldMapping(), annAttributes));
    // Zed alone meets all the conditions for suspension: active, from the directory and missing
    // from the answer. Yan is suspended already, Xia is being deleted and Wil is a local user.
    createUser("zed", UserStatus::Active, true);
    createUser("yan", UserStatus::Suspended, true);
    createUser("xia", UserStatus::DeletionInProgress, true);
    createUser("wil", UserStatus::Active, false);
    const UserSet before = users()->selectAllUsers();
    LogCapture log;
    DirectoryEngineEventRecorder events(engine());

    const auto sync = synchronizer(options);
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));

    EXPECT_EQ(sync->runCounters().runsApplied, 1);
    EXPECT_EQ(TextLines{events.texts()},
        TextLines{QStringList({"UserCreatedEngineEvent bob", "UserUpdatedEngineEvent zed"})});
    EXPECT_EQ(TextLines{linesStartingWith(directoryLines(log), "Info Suspending")},
              TextLines{QStringList({"Info Suspending User due to not being in Directory Server, userName: zed"})});
    // The others must be equal in every field, times included. Bob is not in this set because the
    // run itself creates him.
    for (const User &user : before) {
        if (user.userName() != "zed") {
            EXPECT_EQ(users()->findUserByUserId(user.userId()), user) << user.userName().toStdString();
        }
    }
    EXPECT_EQ(users()->findUserByUserName("zed").status(), UserStatus::Suspended);
}

TEST_F(DirectorySyncTest, ALocalNamesakeIsLeftUnchangedWithOneWarningPerRun)
{
    UserProperties local;
    local.m_lastName = QStringLiteral("Local");
    local.m_emailAddresses = {QStringLiteral("carol@local.test")};
    // The directory has a carol too, with another last name, a title and a photo, so taking her
    // over would change this user visibly.
    createUser("carol", UserStatus::Active, false, local);
    const User carolBefore = users()->findUserByUserName("carol");
    LogCapture log;

    const auto sync = synchronizer(agentOptions(s_slapd->port()));
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));
    sync->startSync();
    ASSERT_TRUE(waitForRunsEnded(*sync, 2));

    EXPECT_EQ(sync->runCounters().runsApplied, 2);
    EXPECT_EQ(users()->findUserByUserName("carol"), carolBefore);
    // The photo in the directory is not attached to the local user either. That Dave exists shows
    // the run went on past the clash of names.
    EXPECT_TRUE(engine()->userPictureEngine()->findUserPictureByUserId(carolBefore.userId()).isNull());
    EXPECT_FALSE(users()->findUserByUserName("dave").isNull());
    EXPECT_EQ(
        TextLines{linesStartingWith(directoryLines(log), "Warning Directory Server user has the name of a local user")},
        TextLines{QStringList(2,
            "Warning Directory Server user has the name of a local user, who is left unchanged, "
            "userName: carol")});
}

enum class FailingDirectory { Slapd, StoppedSlapd, StalledSearch, SilentDirectory };

struct FailureRow
{
    const char *name;
    FailingDirectory directory;
    const char *adminDn;
    const char *adminPassword;
    const char *baseDn;
    // Tells which of the two failure counters must be 1. The other stays 0, and no run is applied.
    bool isSearchFailure;
    // Each line starts with its prefix, in order.
    const char *expectedLinePrefixes[4];
};

class DirectorySyncFailureTest : public DirectorySyncTest, public testing::WithParamInterface<FailureRow>
{
};

TEST_P(DirectorySyncFailureTest, NothingIsCreatedChangedOrSuspended)
{
    const FailureRow &row = GetParam();
    std::unique_ptr<SlapdServer> stopped;
    std::unique_ptr<FakeDirectory> fake;
    quint16 port = s_slapd->port();
    // Started first to get a port that really belonged to a directory, then killed, so that
    // nothing answers there when the run connects.
    if (row.directory == FailingDirectory::StoppedSlapd) {
        stopped = std::make_unique<SlapdServer>(peopleLdif());
        QString error;
        ASSERT_TRUE(stopped->start(&error)) << error.toStdString();
        port = stopped->port();
        stopped->kill();
    } else if (row.directory != FailingDirectory::Slapd) {
        // "stall" lets the bind succeed and leaves the search without an end, while "silent" does
        // not even answer the bind, as the expected lines of the two rows show.
        fake = std::make_unique<FakeDirectory>(row.directory == FailingDirectory::StalledSearch ? "stall" : "silent");
        ASSERT_TRUE(fake->isRunning());
        port = fake->port();
    }
    // A directory user the directory does not hold: a run that applied a partial answer would suspend her.
    createUser("zoe", UserStatus::Active, true);
    const UserSet before = users()->selectAllUsers();
    LogCapture log;
    DirectoryEngineEventRecorder events(engine());

    const auto sync = synchronizer(DirectoryTestOptions{port, row.adminDn, row.adminPassword, row.baseDn});
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));

    EXPECT_EQ(sync->runCounters().runsApplied, 0);
    EXPECT_EQ(sync->runCounters().searchFailures, row.isSearchFailure ? 1 : 0);
    EXPECT_EQ(sync->runCounters().sessionFailures, row.isSearchFailure ? 0 : 1);
    EXPECT_EQ(TextLines{events.texts()}, TextLines{QStringList()});
    EXPECT_EQ(users()->selectAllUsers(), before);
    const QStringList lines = directoryLines(log);
    QStringList prefixes;
    for (const char *prefix : row.expectedLinePrefixes) {
        if (prefix)
            prefixes.append(QString::fromUtf8(prefix));
    }
    // Compared before the loop, which indexes both lists together. An unexpected extra line also
    // fails here.
    ASSERT_EQ(lines.size(), prefixes.size()) << lines.join(u'\n').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).startsWith(prefixes.at(i))) << lines.at(i).toStdString();
    // Skipped for the row with the empty password, since every text contains an empty string.
    if (*row.adminPassword) {
        for (const QString &text : log.texts())
            EXPECT_FALSE(text.contains(QString::fromUtf8(row.adminPassword))) << text.toStdString();
    }
}

// Rows marked false fail before a "binding success" line; rows marked true get that line and fail
// in the search. If the directory sent a result code, a warning with the code follows.
// StalledSearch gets no result and therefore ends one line earlier.
const FailureRow kFailureRows[] = {
    {"WrongAdminPassword", FailingDirectory::Slapd, SlapdServer::AgentDn, "not-the-agent-secret",
     SlapdServer::PeopleDn, false,
     {"Debug Directory Server binding, DN: cn=agent", "Warning Directory Server binding failure, DN: cn=agent"}},
    {"EmptyAdminPassword", FailingDirectory::Slapd, SlapdServer::AgentDn, "", SlapdServer::PeopleDn, false,
     {"Debug Directory Server binding, DN: cn=agent", "Warning Directory Server binding failure, DN: cn=agent"}},
    {"StoppedDirectory", FailingDirectory::StoppedSlapd, SlapdServer::AgentDn, SlapdServer::AgentPassword,
     SlapdServer::PeopleDn, false, {"Debug Directory Server communication failure, DN: cn=agent"}},
    {"MissingBase", FailingDirectory::Slapd, SlapdServer::AgentDn, SlapdServer::AgentPassword,
     "ou=nobody,dc=example,dc=test", true,
     {"Debug Directory Server binding, DN: ", "Debug Directory Server binding success, DN: ",
      "Debug Directory Server search failure",
      "Warning Directory Server search failure, result: m_code=NoSuchObject (32)"}},
    // The reader may see two entries per search: slapd sends two and ends with code 4.
    {"SizeLimitedReader", FailingDirectory::Slapd, SlapdServer::ReaderDn, SlapdServer::ReaderPassword,
     SlapdServer::PeopleDn, true,
     {"Debug Directory Server binding, DN: cn=reader", "Debug Directory Server binding success, DN: cn=reader",
      "Debug Directory Server search failure",
      "Warning Directory Server search failure, result: m_code=SizeLimitExceeded (4)"}},
    {"StalledSearch", FailingDirectory::StalledSearch, SlapdServer::AgentDn, SlapdServer::AgentPassword,
     SlapdServer::PeopleDn, true,
     {"Debug Directory Server binding, DN: ", "Debug Directory Server binding success, DN: ",
      "Debug Directory Server search failure"}},
    {"SilentDirectory", FailingDirectory::SilentDirectory, SlapdServer::AgentDn, SlapdServer::AgentPassword,
     SlapdServer::PeopleDn, false,
     {"Debug Directory Server binding, DN: ", "Debug Directory Server communication failure, DN: "}},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectorySyncFailureTest, testing::ValuesIn(kFailureRows),
                         rowName<FailureRow>);

} // namespace

namespace {

// The clock is installed as a plain function, which cannot capture a test's local variable, so the
// time is kept here.
qint64 s_fakeNowMillis = 0;

qint64 fakeNow()
{
    return s_fakeNowMillis;
}

// Returns once the calling thread's timer context has ticked with the clock as it reads now: every timer due by
// then has fired.
void waitForTick()
{
    // A timer of its own, started after the clock was moved, stands for the tick: once it has
    // fired, the timers that were due have had their turn.
    GreenTimer probe;
    probe.setSingleShot(true);
    QSignalSpy fired(&probe, &GreenTimer::timeout);
    probe.start();
    // A failed assertion returns from this helper only. The calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(fired.wait(kRunWaitMs));
}

struct IntervalRow
{
    const char *name;
    qint64 intervalMillis;
    // The gap really kept between two runs, which is larger than the configured interval when that
    // is below thirty seconds.
    qint64 expectedGapMillis;
};

class DirectorySyncIntervalTest : public DirectorySyncTest, public testing::WithParamInterface<IntervalRow>
{
};

TEST_P(DirectorySyncIntervalTest, NextRunComesTheIntervalAfterTheStartOfTheLast)
{
    const IntervalRow &row = GetParam();
    FakeDirectory directory(QStringLiteral("segment"));
    ASSERT_TRUE(directory.isRunning());
    const qint64 start = 1'700'000'000'000;
    // Set before the clock is installed and before the synchronizer exists, so the first run
    // begins at exactly this time and the gap can be counted from it.
    s_fakeNowMillis = start;
    GreenTimerContext::setClock(&fakeNow);
    DirectoryTestOptions options = agentOptions(directory.port());
    options.syncIntervalMillis = row.intervalMillis;

    const auto sync = synchronizer(options);
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));
    EXPECT_EQ(sync->runCounters().sessionsOpened, 1);

    // Green timers fire up to half a 50 ms tick early.
    s_fakeNowMillis = start + row.expectedGapMillis - 50;
    // Without a tick at the new time, the count below would still be 1 simply because no timer had
    // been looked at. For a gap of 30000 this checks 29950 ms after the start.
    waitForTick();
    EXPECT_EQ(sync->runCounters().sessionsOpened, 1);
    // Now the full gap has passed, and the second session must open without any call from the
    // test.
    s_fakeNowMillis = start + row.expectedGapMillis;
    EXPECT_TRUE(waitUntil([&] { return sync->runCounters().sessionsOpened == 2; }, kRunWaitMs));
    ASSERT_TRUE(waitForRunsEnded(*sync, 2));
    EXPECT_EQ(sync->runCounters().runsApplied, 2);
}

// Intervals of 10000 and -5 are raised to 30000, and 30000 itself is kept. The last row does not
// fit into 32 bits, so a narrower type anywhere on the way to the timer would bring the run at the
// wrong time.
const IntervalRow kIntervalRows[] = {
    {"ShortIntervalCountsAsThirtySeconds", 10000, 30000},
    {"NegativeIntervalCountsAsThirtySeconds", -5, 30000},
    {"ThirtySeconds", 30000, 30000},
    {"BeyondThirtyTwoBits", 5'000'000'000, 5'000'000'000},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectorySyncIntervalTest, testing::ValuesIn(kIntervalRows),
                         rowName<IntervalRow>);

TEST_F(DirectorySyncTest, AnOptionChangeStartsARunAtOnceAndAbandonsTheRunningOne)
{
    FakeDirectory stalled(QStringLiteral("stall"));
    ASSERT_TRUE(stalled.isRunning());
    const auto sync = synchronizer(agentOptions(stalled.port()));
    // The first request is the bind and the second the search, so two requests mean that the run
    // is waiting for its search result.
    ASSERT_TRUE(waitUntil([&] { return stalled.requests().size() == 2; }, kRunWaitMs));
    ASSERT_TRUE(stalled.requests().at(1).startsWith("searchRequest"));
    ASSERT_TRUE(sync->isRunning());

    // The counters are read straight after this call, with no event loop in between: the second
    // run has started and opened its session before the call returns.
    m_testEngine.setDirectoryServerOptions(agentOptions(s_slapd->port()).toOptions());
    EXPECT_EQ(sync->runCounters().syncStarts, 2);
    EXPECT_EQ(sync->runCounters().sessionsOpened, 2);
    ASSERT_TRUE(waitForRunsEnded(*sync, 1));

    // The stalled search was cut off with its connection: it never ends the run as a failure.
    EXPECT_EQ(sync->runCounters().runsApplied, 1);
    EXPECT_EQ(sync->runCounters().searchFailures, 0);
    // Alice, Bob, Carol and Dave from slapd, and no one from the stalled directory, whose own
    // entries are called ann and bob when it does answer.
    EXPECT_EQ(users()->selectAllUsers().size(), 4);
}

struct SwitchedOffRow
{
    const char *name;
    bool isDirectoryServerEnabled;
    bool isUserSyncEnabled;
};

class DirectorySyncSwitchedOffTest : public DirectorySyncTest, public testing::WithParamInterface<SwitchedOffRow>
{
};

TEST_P(DirectorySyncSwitchedOffTest, NoConnectionUntilBothSwitchesAreOn)
{
    const SwitchedOffRow &row = GetParam();
    // Listens but speaks no LDAP. Counting the connections that arrive is all this test needs.
    QTcpServer directory;
    ASSERT_TRUE(directory.listen(QHostAddress::LocalHost, 0));
    DirectoryTestOptions options = agentOptions(directory.serverPort());
    options.isDirectoryServerEnabled = row.isDirectoryServerEnabled;
    options.isUserSyncEnabled = row.isUserSyncEnabled;

    const auto sync = synchronizer(options);
    // A start is counted even when the switches are off; it ends there without opening a session,
    // so nothing is running afterwards.
    ASSERT_TRUE(waitUntil([&] { return sync->runCounters().syncStarts == 1; }, kRunWaitMs));
    EXPECT_EQ(sync->runCounters().sessionsOpened, 0);
    EXPECT_FALSE(sync->isRunning());
    // Other options are not the synchroniser's business.
    engine()->serverPropertyEngine()->setPushNotificationOptions(PushNotificationOptions(true));
    EXPECT_EQ(sync->runCounters().syncStarts, 1);

    options.isDirectoryServerEnabled = true;
    options.isUserSyncEnabled = true;
    m_testEngine.setDirectoryServerOptions(options.toOptions());
    // Opened while the options were being stored, as no event loop has run since. The connection
    // itself reaches the listener later and has to be waited for.
    EXPECT_EQ(sync->runCounters().sessionsOpened, 1);
    ASSERT_TRUE(waitUntil([&] { return directory.hasPendingConnections(); }, kRunWaitMs));
    int connections = 0;
    // Each pass takes one waiting connection and deletes it, until the null pointer of an empty
    // queue ends the loop.
    while (std::unique_ptr<QTcpSocket>(directory.nextPendingConnection()))
        ++connections;
    // The listener was there from the beginning, so a single connection also shows that none was
    // made while a switch was off.
    EXPECT_EQ(connections, 1);
}

// The three combinations with at least one switch off. Both switches on is the second half of the
// test itself.
const SwitchedOffRow kSwitchedOffRows[] = {
    {"SyncOff", true, false},
    {"DirectoryOff", false, true},
    {"BothOff", false, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectorySyncSwitchedOffTest, testing::ValuesIn(kSwitchedOffRows),
                         rowName<SwitchedOffRow>);

} // namespace
