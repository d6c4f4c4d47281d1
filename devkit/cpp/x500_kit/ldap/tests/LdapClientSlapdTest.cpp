/*
 * Runs the LDAP client against a real slapd process and checks binding, searching, comparing,
 * changing entries, disconnecting and TLS. One server is started per test suite and shared by its
 * tests, so a test that changes the directory has to restore it, and the test that kills its
 * server starts another. Clients are created per test and go through connect, Connected, bind and
 * Bound before they may send operations. Requests return a result object at once, and the tests
 * wait on its state while the event loop brings in the answer.
 */
#include "LdapClient.h"
#include "LdapOperationResult.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SlapdServer.h"
#include "WaitUntil.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPSocket.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kSlapdWaitMs = 20000;

bool waitForState(LdapClient *client, LdapClient::State state)
{
    return waitUntil([&] { return client->state() == state; }, kSlapdWaitMs);
}

// A template because searches and the other operations return different classes that share the
// state function. Failed ends the wait too, and a null pointer is not allowed.
template <typename Result>
bool waitUntilAnswered(Result *result)
{
    return waitUntil([&] { return result->state() != LdapRequestState::InProgress; }, kSlapdWaitMs);
}

// Entries below the base that have a uid, with uid and cn requested. The base is a parameter so
// that a test can also search where nothing exists.
LdapSearchParameters peopleSearch(const QString &baseDn)
{
    return LdapSearchParameters(baseDn, LdapSearchScope::WholeSubtree, LdapDerefAliases::NeverDerefAliases, 0, 0,
                                false, QSharedPointer<LdapSearchPresentFilter>::create("uid"), {"uid", "cn"});
}

QStringList uidsOf(const QList<LdapSearchResultEntry> &entries)
{
    QStringList uids;
    // Collects the full DNs, such as "uid=bob,ou=people,dc=example,dc=test", and not the bare uid
    // values.
    for (const LdapSearchResultEntry &entry : entries)
        uids.append(entry.objectName());
    return uids;
}

// Owns the server shared by a suite and makes bound clients for its tests.
class LdapClientSlapdTest : public ::testing::Test
{
protected:
    // GoogleTest calls this once for each suite, also for the suites derived from this class, so
    // each of them gets a server of its own. A failed start is only noted here and reported by
    // SetUp for each test.
    static void SetUpTestSuite()
    {
        s_slapd = new SlapdServer;
        QString error;
        s_started = s_slapd->start(&error);
        s_startError = error;
    }
    static void TearDownTestSuite()
    {
        delete s_slapd;
        // The next suite assigns the pointer anew; null in between keeps it from pointing at a
        // deleted server.
        s_slapd = nullptr;
    }

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests need not check
    // for a running server.
    void SetUp() override { ASSERT_TRUE(s_started) << s_startError.toStdString(); }

    // A client connected over plain TCP and bound with the DN and password.
    LdapClient *boundClient(const QString &dn, const QString &password)
    {
        LdapClient *client = LdapClient::create(&m_owner);
        client->connect("127.0.0.1", s_slapd->port(), false);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The client is handed back even if a step failed.
        EXPECT_TRUE(waitForState(client, LdapClient::Connected));
        client->bind(dn, password);
        EXPECT_TRUE(waitForState(client, LdapClient::Bound));
        return client;
    }
    LdapClient *rootClient() { return boundClient(SlapdServer::RootDn, SlapdServer::RootPassword); }

    // Static because the suite functions have no fixture object; GoogleTest makes a new one for
    // each test.
    static SlapdServer *s_slapd;
    static bool s_started;
    static QString s_startError;
    QObject m_owner;
};

SlapdServer *LdapClientSlapdTest::s_slapd = nullptr;
bool LdapClientSlapdTest::s_started = false;
QString LdapClientSlapdTest::s_startError;

// One login and the state in which the bind must end.
struct BindCase
{
    const char *name;
    QString dn;
    QString password;
    LdapClient::State state;
};

class LdapClientBindTest : public LdapClientSlapdTest, public ::testing::WithParamInterface<BindCase>
{
};

TEST_P(LdapClientBindTest, BindEndsInTheServersVerdictWithOneStateChange)
{
    LogCapture log;
    LdapClient *client = LdapClient::create(&m_owner);
    client->connect("127.0.0.1", s_slapd->port(), false);
    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    // Starts after Connected, so it counts the bind's changes alone.
    QSignalSpy changes(client, &LdapClient::stateChanged);
    client->bind(GetParam().dn, GetParam().password);
    ASSERT_TRUE(waitForState(client, GetParam().state));
    EXPECT_EQ(changes.count(), 1);
    const QString peer = QStringLiteral("127.0.0.1:%1").arg(s_slapd->port());
    EXPECT_TRUE(log.contains(QtInfoMsg, "Connected to: " + peer));
    // The one warning concerns sending a password over an unencrypted connection; the TLS test
    // expects none for the same bind.
    EXPECT_EQ(log.count(QtWarningMsg), 1) << log.texts().join('\n').toStdString();
    EXPECT_TRUE(log.containsSubstring(QtWarningMsg, peer));
    // Must hold in both directions: the code is in the debug log when the bind was refused, and
    // absent when it succeeded.
    EXPECT_EQ(log.containsSubstring(QtDebugMsg, "m_code=InvalidCredentials (49)"),
              GetParam().state == LdapClient::BindError);
    for (const QString &text : log.texts())
        EXPECT_FALSE(text.contains(GetParam().password)) << text.toStdString();

    // No second bind on this client, whatever the verdict.
    client->bind(SlapdServer::RootDn, SlapdServer::RootPassword);
    // Gives the event loop a turn, as a state change that was put off would otherwise not be
    // counted yet.
    QTest::qWait(0);
    EXPECT_EQ(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, LdapClientBindTest,
    ::testing::Values(BindCase{"Root", SlapdServer::RootDn, SlapdServer::RootPassword, LdapClient::Bound},
                      BindCase{"Reader", SlapdServer::ReaderDn, SlapdServer::ReaderPassword, LdapClient::Bound},
                      BindCase{"WrongPassword", SlapdServer::RootDn, "not-the-password", LdapClient::BindError}),
    rowName<LdapClientBindTest::ParamType>);

TEST_F(LdapClientSlapdTest, EmptyPasswordIsRefusedOneTurnLaterWithoutBinding)
{
    LogCapture log;
    LdapClient *client = LdapClient::create(&m_owner);
    client->connect("127.0.0.1", s_slapd->port(), false);
    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    client->bind(SlapdServer::ReaderDn, QString());
    // The refusal must not happen inside the call. A caller who connects to stateChanged right
    // after bind still sees it.
    EXPECT_EQ(client->state(), LdapClient::Connected);
    EXPECT_TRUE(log.containsSubstring(QtWarningMsg, "empty password"));
    ASSERT_TRUE(waitForState(client, LdapClient::BindError));
}

TEST_F(LdapClientSlapdTest, SearchDeliversEntriesThenDone)
{
    LdapClient *client = rootClient();
    LdapSearchResults *results = client->search(peopleSearch(SlapdServer::PeopleDn));
    ASSERT_NE(results, nullptr);
    // No event loop turn lies between the search and this line, so the answer cannot have come in
    // yet.
    QSignalSpy changes(results, &LdapSearchResults::stateChanged);
    ASSERT_TRUE(waitUntilAnswered(results));
    EXPECT_EQ(results->state(), LdapRequestState::Done);
    // Entries arriving do not change the state; the final result alone does.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(results->result().code().value(), LdapResultCode::Success);
    QStringList names = uidsOf(results->entries());
    // LDAP promises no order for the entries of a search.
    names.sort();
    EXPECT_EQ(names, QStringList({"uid=ann,ou=people,dc=example,dc=test", "uid=bob,ou=people,dc=example,dc=test",
                                  "uid=cyd,ou=people,dc=example,dc=test"}));
}

TEST_F(LdapClientSlapdTest, TwoSearchesInFlightGetTheirOwnEntries)
{
    LdapClient *client = rootClient();
    const auto bobOnly = LdapSearchParameters(
        SlapdServer::PeopleDn, LdapSearchScope::WholeSubtree, LdapDerefAliases::NeverDerefAliases, 0, 0, false,
        QSharedPointer<LdapSearchEqualityMatchFilter>::create("uid", "bob"), {"uid"});
    // Both requests are sent before either answer is read, so the client must assign each entry by
    // its message ID. Mixed up, bob would appear in the wrong list or the counts would be off.
    LdapSearchResults *all = client->search(peopleSearch(SlapdServer::PeopleDn));
    LdapSearchResults *bob = client->search(bobOnly);
    ASSERT_TRUE(waitUntilAnswered(all) && waitUntilAnswered(bob));
    EXPECT_EQ(all->entries().size(), 3);
    EXPECT_EQ(uidsOf(bob->entries()), QStringList({"uid=bob,ou=people,dc=example,dc=test"}));
}

// A failed search is not an empty one: the server's code stays readable, and entries that came
// before the failure are kept.
TEST_F(LdapClientSlapdTest, RefusedOrCutSearchFailsKeepingResultAndEntries)
{
    const struct
    {
        const char *name;
        QString dn;
        QString password;
        QString baseDn;
        int code;
        int entries;
    } cases[] = {
        {"NoSuchObject", SlapdServer::RootDn, SlapdServer::RootPassword, "ou=nobody,dc=example,dc=test",
         LdapResultCode::NoSuchObject, 0},
        {"SizeLimitExceeded", SlapdServer::ReaderDn, SlapdServer::ReaderPassword, SlapdServer::PeopleDn,
         LdapResultCode::SizeLimitExceeded, 2},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row logs in as a different user, and a client binds once per connection, so it gets
        // its own client.
        LdapSearchResults *results = boundClient(row.dn, row.password)->search(peopleSearch(row.baseDn));
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(waitUntilAnswered(results));
        EXPECT_EQ(results->state(), LdapRequestState::Failed);
        EXPECT_EQ(results->result().code().value(), row.code);
        EXPECT_EQ(results->entries().size(), row.entries);
    }
}

TEST_F(LdapClientSlapdTest, CompareIsDoneWithTheServersAnswer)
{
    LdapClient *client = rootClient();
    LdapOperationResult *matches = client->compare("uid=ann,ou=people,dc=example,dc=test", "sn", "Arden");
    LdapOperationResult *differs = client->compare("uid=ann,ou=people,dc=example,dc=test", "sn", "Brook");
    ASSERT_TRUE(waitUntilAnswered(matches) && waitUntilAnswered(differs));
    // CompareTrue (6) and CompareFalse (5) are both regular answers although neither is 0.
    // Treating each nonzero code as a failure would turn both into Failed.
    EXPECT_EQ(matches->state(), LdapRequestState::Done);
    EXPECT_EQ(matches->result().code().value(), LdapResultCode::CompareTrue);
    EXPECT_EQ(differs->state(), LdapRequestState::Done);
    EXPECT_EQ(differs->result().code().value(), LdapResultCode::CompareFalse);
}

TEST_F(LdapClientSlapdTest, OperationsOutsideTheirStateDoNothing)
{
    LdapClient *client = LdapClient::create(&m_owner);
    QSignalSpy changes(client, &LdapClient::stateChanged);
    // Requests that would return a result object return null outside Bound, so callers have to
    // check the pointer.
    EXPECT_EQ(client->search(peopleSearch(SlapdServer::PeopleDn)), nullptr);
    EXPECT_EQ(client->remove("uid=ann,ou=people,dc=example,dc=test"), nullptr);
    // Neither call may leave anything behind, such as a stored bind that fires once the connection
    // is there.
    client->bind(SlapdServer::RootDn, SlapdServer::RootPassword);
    client->unbind();
    client->connect("127.0.0.1", s_slapd->port(), false);
    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    // Connected is not enough for an operation; the client has to be Bound.
    EXPECT_EQ(client->compare("uid=ann,ou=people,dc=example,dc=test", "sn", "Arden"), nullptr);
    // The single change is the step to Connected.
    EXPECT_EQ(changes.count(), 1);
}

// Adds, modifies, renames and removes one entry, each step building on the one before. After each
// change the ldapsearch tool reads the directory, so a wrong request cannot be hidden by a
// matching mistake in the client's own reading.
TEST_F(LdapClientSlapdTest, ChangesReachTheDirectory)
{
    LdapClient *client = rootClient();
    const QString dan = "uid=dan,ou=people,dc=example,dc=test";
    // Tests for null first, as a refused request gives no object. Done alone is not enough, so the
    // code must be Success too.
    const auto answered = [](LdapOperationResult *result) {
        return result && waitUntilAnswered(result) && result->state() == LdapRequestState::Done
            && result->result().code().value() == LdapResultCode::Success;
    };

    ASSERT_TRUE(answered(client->add(dan, {LdapAttribute("objectClass", {"inetOrgPerson"}),
                                           LdapAttribute("uid", {"dan"}), LdapAttribute("cn", {"Dan"}),
                                           LdapAttribute("sn", {"Drake"})})));
    EXPECT_TRUE(s_slapd->ldapsearch(dan, "(objectClass=*)").contains("sn: Drake"));

    ASSERT_TRUE(answered(client->modify(
        dan, {LdapModifyOption(LdapModifyOption::Replace, LdapAttribute("sn", {"Dale"})),
              LdapModifyOption(LdapModifyOption::Add, LdapAttribute("mail", {"dan@example.test"}))})));
    const QString modified = s_slapd->ldapsearch(dan, "(objectClass=*)");
    EXPECT_TRUE(modified.contains("sn: Dale") && modified.contains("mail: dan@example.test"))
        << modified.toStdString();

    // True drops the old uid value along with the old name. The empty last argument leaves the
    // entry under the same parent, as the DN below shows.
    ASSERT_TRUE(answered(client->modifyDN(dan, "uid=dana", true, QString())));
    const QString dana = "uid=dana,ou=people,dc=example,dc=test";
    EXPECT_TRUE(s_slapd->ldapsearch(dana, "(objectClass=*)").contains("uid: dana"));

    // Also puts the shared directory back to its three people, on which other tests count.
    ASSERT_TRUE(answered(client->remove(dana)));
    // The filter matches both dan and dana, so a leftover under the old name would show as well.
    EXPECT_TRUE(s_slapd->ldapsearch(SlapdServer::PeopleDn, "(uid=dan*)").trimmed().isEmpty());

    LogCapture log;
    // The client refuses this itself: an LDAP add needs at least one value for each attribute.
    EXPECT_EQ(client->add(dan, {LdapAttribute("uid", {})}), nullptr);
    EXPECT_TRUE(log.contains(QtCriticalMsg,
                             "Can't do LDAP Add operation with empty LdapAttribute values, LdapAttribute name: uid"));
}

TEST_F(LdapClientSlapdTest, SearchInProgressFailsWhenTheServerDies)
{
    // A server of its own, since killing the shared one would break the tests after this.
    SlapdServer dying;
    QString error;
    ASSERT_TRUE(dying.start(&error)) << error.toStdString();
    LdapClient *client = LdapClient::create(&m_owner);
    client->connect("127.0.0.1", dying.port(), false);
    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    client->bind(SlapdServer::RootDn, SlapdServer::RootPassword);
    ASSERT_TRUE(waitForState(client, LdapClient::Bound));
    LdapSearchResults *results = client->search(peopleSearch(SlapdServer::PeopleDn));
    // Follows the search without an event loop turn, so the client cannot have handled an answer
    // and the search is still in progress.
    dying.kill();
    ASSERT_TRUE(waitUntilAnswered(results));
    EXPECT_EQ(results->state(), LdapRequestState::Failed);
    // The server closing the connection is a disconnection, not a failure of the client.
    EXPECT_TRUE(waitForState(client, LdapClient::Disconnected));
}

TEST_F(LdapClientSlapdTest, UnbindReturnsToConnectedAndTheServersCloseToDisconnected)
{
    LdapClient *client = rootClient();
    QList<LdapClient::State> states;
    QObject::connect(client, &LdapClient::stateChanged, client, [&] { states.append(client->state()); });
    client->unbind();
    // Compared without waiting: unbind changes the state within the call.
    EXPECT_EQ(states, QList<LdapClient::State>({LdapClient::Connected}));
    EXPECT_EQ(client->search(peopleSearch(SlapdServer::PeopleDn)), nullptr);
    // An LDAP server closes the connection after an unbind request, and that close brings the
    // second change.
    ASSERT_TRUE(waitForState(client, LdapClient::Disconnected));
    EXPECT_EQ(states, QList<LdapClient::State>({LdapClient::Connected, LdapClient::Disconnected}));

    // A disconnected client connects again and goes on working.
    client->connect("127.0.0.1", s_slapd->port(), false);
    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    // A client binds once per connection, so a new connection allows a new bind, here even as
    // another user.
    client->bind(SlapdServer::ReaderDn, SlapdServer::ReaderPassword);
    ASSERT_TRUE(waitForState(client, LdapClient::Bound));
    LdapOperationResult *compared = client->compare("uid=bob,ou=people,dc=example,dc=test", "sn", "Brook");
    ASSERT_TRUE(waitUntilAnswered(compared));
    EXPECT_EQ(compared->result().code().value(), LdapResultCode::CompareTrue);
}

// Puts a CA into the default TLS configuration, which every socket made later starts from, and takes it out again.
class TrustedCaScope
{
public:
    explicit TrustedCaScope(const QString &caPath) : m_previous(QSslConfiguration::defaultConfiguration())
    {
        // Edits a copy and keeps m_previous as it was, since the destructor needs the untouched
        // configuration.
        QSslConfiguration configuration = m_previous;
        configuration.addCaCertificates(QSslCertificate::fromPath(caPath));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    // Without this, later tests in the same process would trust the CA too, and the UntrustedCa
    // row could connect.
    ~TrustedCaScope() { QSslConfiguration::setDefaultConfiguration(m_previous); }

private:
    QSslConfiguration m_previous;
};

struct TlsCase
{
    const char *name;
    bool trustTheCa;
    // The first state after Disconnected, which is also the only change expected from the
    // connection attempt.
    LdapClient::State state;
    // Info lines of the connection, each followed by HOST:PORT.
    QStringList infoLines;
    int warningLines;
};

class LdapClientTlsTest : public LdapClientSlapdTest, public ::testing::WithParamInterface<TlsCase>
{
};

TEST_P(LdapClientTlsTest, ConnectsOnlyWhenTheCertificateIsTrusted)
{
    // Optional, so that the CA is trusted in one row and the scope still lasts to the end of the
    // test. It must be filled before the client connects, as sockets take over the default
    // configuration when they are made.
    std::optional<TrustedCaScope> trust;
    if (GetParam().trustTheCa)
        trust.emplace(s_slapd->caCertificatePath());
    LogCapture log;
    auto *client = static_cast<ldap_impl::LDAPClientImpl *>(LdapClient::create(&m_owner));
    client->connect("127.0.0.1", s_slapd->tlsPort(), true);
    QList<bool> encryptedAtChange;
    QObject::connect(client, &LdapClient::stateChanged, client,
                     [&] { encryptedAtChange.append(client->socket()->isEncrypted()); });
    ASSERT_TRUE(waitUntil([&] { return client->state() != LdapClient::Disconnected; }, kSlapdWaitMs));
    EXPECT_EQ(client->state(), GetParam().state);
    // Connected comes with the finished handshake, never with the TCP connect before it.
    EXPECT_EQ(encryptedAtChange, QList<bool>({GetParam().state == LdapClient::Connected}));

    const QString peer = QStringLiteral("127.0.0.1:%1").arg(s_slapd->tlsPort());
    QStringList expectedInfo;
    for (const QString &line : GetParam().infoLines)
        expectedInfo.append(line + peer);
    // Exact and in order. The untrusted row still has "Connected to: ", because the TCP connection
    // succeeds before the certificate is checked.
    EXPECT_EQ(log.texts(QtInfoMsg), expectedInfo);
    EXPECT_EQ(log.count(QtWarningMsg), GetParam().warningLines) << log.texts().join('\n').toStdString();
    if (GetParam().warningLines > 0) {
        EXPECT_TRUE(log.texts(QtWarningMsg).constFirst().endsWith(", connection: " + peer));
    }
    // The untrusted row ends here, as there is no connection to bind on.
    if (client->state() != LdapClient::Connected)
        return;

    // Over TLS the simple bind writes no warning about the password.
    client->bind(SlapdServer::RootDn, SlapdServer::RootPassword);
    ASSERT_TRUE(waitForState(client, LdapClient::Bound));
    EXPECT_EQ(log.count(QtWarningMsg), 0);
    LdapSearchResults *results = client->search(peopleSearch(SlapdServer::PeopleDn));
    ASSERT_TRUE(waitUntilAnswered(results));
    EXPECT_EQ(results->state(), LdapRequestState::Done);
    EXPECT_EQ(results->entries().size(), 3);
}

// Both rows use the same server and certificate and differ in the trusted CA alone, so the refusal
// comes from the check of the certificate.
INSTANTIATE_TEST_SUITE_P(
    Certificates, LdapClientTlsTest,
    ::testing::Values(TlsCase{"TrustedCa", true, LdapClient::Connected,
                              {"Connected to: ", "Encrypted connection: "}, 0},
                      TlsCase{"UntrustedCa", false, LdapClient::ConnectionError, {"Connected to: "}, 1}),
    rowName<LdapClientTlsTest::ParamType>);

} // namespace
