#include "FakeDirectory.h"
#include "LdapClient.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "WaitUntil.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPSocket.h"
#include "RowName.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSslSocket>

#include <gtest/gtest.h>

#include <climits>

using namespace ldap_impl;

namespace {

// A limit for waiting, in milliseconds. It has to stay well above the 300 ms timeouts that some
// tests give the client, or the wait would end before the client reacts.
constexpr int kFakeWaitMs = 20000;

// The search used throughout: the whole subtree, entries that have a uid. Here the answer depends
// on the directory's mode, so the tests need no other parameters.
LdapSearchParameters fakeSearch()
{
    return LdapSearchParameters("ou=people,dc=example,dc=test", LdapSearchScope::WholeSubtree,
                                LdapDerefAliases::NeverDerefAliases, 0, 0, false,
                                QSharedPointer<LdapSearchPresentFilter>::create("uid"), {});
}

// Creates clients and walks them through connecting and binding; the directory itself belongs to
// each test, since its mode differs.
class LdapClientFakeDirectoryTest : public ::testing::Test
{
protected:
    LDAPClientImpl *newClient(int connectTimeoutMs = LdapClient::DefaultConnectTimeoutMs,
                              int replyTimeoutMs = LdapClient::DefaultReplyTimeoutMs)
    {
        // The cast gives tests access to newLDAPMessage, setNextMessageId and socket, which they
        // use on LDAPClientImpl. It is unchecked and relies on create returning that class.
        return static_cast<LDAPClientImpl *>(LdapClient::create(&m_owner, connectTimeoutMs, replyTimeoutMs));
    }
    bool waitForState(LdapClient *client, LdapClient::State state)
    {
        // Looks at the current state, not at the signal, so a state that the client has already
        // left again is missed. Returns false when the time runs out.
        return waitUntil([&] { return client->state() == state; }, kFakeWaitMs);
    }
    bool connectAndBind(LdapClient *client, const FakeDirectory &directory)
    {
        client->connect("127.0.0.1", directory.port(), false);
        // The bind has to wait for Connected, as a bind before that does nothing.
        if (!waitForState(client, LdapClient::Connected))
            return false;
        client->bind("cn=admin,dc=example,dc=test", "fake-secret");
        return waitForState(client, LdapClient::Bound);
    }
    bool waitUntilAnswered(LdapSearchResults *results)
    {
        // True for Failed as well as Done, so callers check the state themselves. The results must
        // not be null.
        return waitUntil([&] { return results->state() != LdapRequestState::InProgress; }, kFakeWaitMs);
    }

    // Passed to LdapClient::create as the owner. As a fixture member it outlives the test body,
    // and so the FakeDirectory and LogCapture declared there.
    QObject m_owner;
};

TEST_F(LdapClientFakeDirectoryTest, MessagesOfOneSegmentAreDeliveredOnePerTurn)
{
    FakeDirectory directory("segment");
    ASSERT_TRUE(directory.isRunning());
    LDAPClientImpl *client = newClient();
    ASSERT_TRUE(connectAndBind(client, directory));
    int deliveredThisTurn = 0;
    // Connected after the bind, so the bind's answer is not counted.
    QObject::connect(client, &LDAPClientImpl::newLDAPMessage, [&] { ++deliveredThisTurn; });
    LdapSearchResults *results = client->search(fakeSearch());
    ASSERT_NE(results, nullptr);

    QList<int> deliveredPerTurn;
    const QDeadlineTimer deadline(kFakeWaitMs);
    // Turns the event loop by hand, because a plain wait would not show how many messages came in
    // each turn. The deadline ends the loop if the answer never comes.
    while (results->state() == LdapRequestState::InProgress && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Turns that delivered nothing are left out, so the list does not depend on how often the
        // loop ran idle.
        if (deliveredThisTurn)
            deliveredPerTurn.append(deliveredThisTurn);
        deliveredThisTurn = 0;
    }
    // Two entries and the final result, one per turn. Delivering the whole segment at once would
    // give {3}.
    EXPECT_EQ(deliveredPerTurn, QList<int>({1, 1, 1}));
    EXPECT_EQ(results->state(), LdapRequestState::Done);
    ASSERT_EQ(results->entries().size(), 2);
    EXPECT_EQ(results->entries().at(0).objectName(), "uid=ann,ou=people,dc=example,dc=test");
    EXPECT_EQ(results->entries().at(1).objectName(), "uid=bob,ou=people,dc=example,dc=test");
}

// How a search must end for one answer of the directory; the mode also names the test.
struct SearchEndCase
{
    const char *mode;
    LdapRequestState state;
    int code;
    int entries;
    // The answer's code as the result names it.
    const char *codeText;
    // An unhandled operation is logged; a known one with a broken body or an unknown code is not.
    int criticalLines;
};

class LdapClientSearchEndTest : public LdapClientFakeDirectoryTest, public ::testing::WithParamInterface<SearchEndCase>
{
};

// An odd answer concerns the search alone: the client must still be Bound afterwards.
TEST_P(LdapClientSearchEndTest, SearchEndsAsItsAnswerSays)
{
    FakeDirectory directory(GetParam().mode);
    ASSERT_TRUE(directory.isRunning());
    LogCapture log;
    LdapClient *client = newClient();
    ASSERT_TRUE(connectAndBind(client, directory));
    LdapSearchResults *results = client->search(fakeSearch());
    ASSERT_TRUE(waitUntilAnswered(results));
    EXPECT_EQ(results->state(), GetParam().state);
    EXPECT_EQ(results->result().code().value(), GetParam().code);
    EXPECT_EQ(results->entries().size(), GetParam().entries);
    EXPECT_TRUE(results->result().toString().contains(GetParam().codeText))
        << results->result().toString().toStdString();
    EXPECT_EQ(client->state(), LdapClient::Bound);
    EXPECT_EQ(log.count(QtCriticalMsg), GetParam().criticalLines) << log.texts().join('\n').toStdString();
}

// In the unreadable row the search has failed although its code is 0, so the state, not the code,
// tells whether a search succeeded. In the reference row the unhandled message costs one critical
// line, and the search still ends as Done.
INSTANTIATE_TEST_SUITE_P(
    Answers, LdapClientSearchEndTest,
    ::testing::Values(SearchEndCase{"reference", LdapRequestState::Done, 0, 0, "Success (0)", 1},
                      SearchEndCase{"unreadable", LdapRequestState::Failed, 0, 0, "Success (0)", 0},
                      SearchEndCase{"code118", LdapRequestState::Failed, 118, 0, "(118)", 0}),
    [](const auto &info) { return std::string(info.param.mode); });

// Without a valid header the start of the next message cannot be found, so this ends the
// connection and fails the running search, unlike a broken body inside a sound envelope.
TEST_F(LdapClientFakeDirectoryTest, MalformedHeaderEndsTheConnection)
{
    FakeDirectory directory("malformed");
    ASSERT_TRUE(directory.isRunning());
    LogCapture log;
    LdapClient *client = newClient();
    ASSERT_TRUE(connectAndBind(client, directory));
    LdapSearchResults *results = client->search(fakeSearch());
    ASSERT_TRUE(waitForState(client, LdapClient::ConnectionError));
    EXPECT_EQ(results->state(), LdapRequestState::Failed);
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Malformed LDAP message header, connection: " + directory.peerText()))
        << log.texts().join('\n').toStdString();
    // The state is read right after the call, before the event loop runs, and must still be
    // ConnectionError.
    client->connect("127.0.0.1", directory.port(), false);
    EXPECT_EQ(client->state(), LdapClient::ConnectionError);
}

TEST_F(LdapClientFakeDirectoryTest, MessageIdsCountOnAndWrapToOne)
{
    // The ID given to the bind and the one expected for the search after it. 32768 is the first ID
    // that takes three octets; after INT_MAX comes 1 and not 0, which LDAP reserves for
    // unsolicited notifications.
    const struct
    {
        int first;
        int second;
    } cases[] = {{1, 2}, {32767, 32768}, {INT_MAX, 1}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.first);
        FakeDirectory directory("segment");
        ASSERT_TRUE(directory.isRunning());
        LDAPClientImpl *client = newClient();
        // Refused, as the client is not bound. The next ID is set after this call, so the bind
        // uses row.first in any case.
        EXPECT_EQ(client->search(fakeSearch()), nullptr);
        client->setNextMessageId(row.first);
        ASSERT_TRUE(connectAndBind(client, directory));
        LdapSearchResults *results = client->search(fakeSearch());
        ASSERT_TRUE(waitUntilAnswered(results));
        EXPECT_EQ(results->state(), LdapRequestState::Done);
        EXPECT_EQ(results->entries().size(), 2);
        EXPECT_EQ(directory.requests(), QStringList({QStringLiteral("bindRequest %1").arg(row.first),
                                                     QStringLiteral("searchRequest %1").arg(row.second)}));
    }
}

TEST_F(LdapClientFakeDirectoryTest, UnansweredSearchFailsAfterTheReplyTimeout)
{
    FakeDirectory directory("stall");
    ASSERT_TRUE(directory.isRunning());
    LogCapture log;
    // Shortens the reply timeout alone. The bind must be answered within it too, as the test needs
    // a bound client.
    LdapClient *client = newClient(LdapClient::DefaultConnectTimeoutMs, 300);
    ASSERT_TRUE(connectAndBind(client, directory));
    LdapSearchResults *results = client->search(fakeSearch());
    ASSERT_TRUE(waitUntilAnswered(results));
    EXPECT_EQ(results->state(), LdapRequestState::Failed);
    // The bind took ID 1, hence 2 for the search.
    EXPECT_TRUE(log.contains(QtWarningMsg, "LDAP search got no answer within 300 ms, message ID: 2"))
        << log.texts().join('\n').toStdString();
    // A search without an answer fails by itself and leaves the connection usable; a bind without
    // one ends in ConnectionError, as the next test shows.
    EXPECT_EQ(client->state(), LdapClient::Bound);
}

TEST_F(LdapClientFakeDirectoryTest, SilentServerTimesOutTheHandshakeAndTheBind)
{
    FakeDirectory directory("silent");
    ASSERT_TRUE(directory.isRunning());
    LogCapture log;
    // With TLS the client does not report Connected until the handshake is done, so a server that
    // says nothing leaves it to run into the timeout.
    LdapClient *tls = newClient(300, 300);
    tls->connect("127.0.0.1", directory.port(), true);
    ASSERT_TRUE(waitForState(tls, LdapClient::ConnectionError));
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Error The socket operation timed out., connection: "
                                                + directory.peerText()))
        << log.texts().join('\n').toStdString();

    LdapClient *plain = newClient(300, 300);
    plain->connect("127.0.0.1", directory.port(), false);
    // Over plain TCP no octet from the server is needed to be Connected; its silence shows at the
    // bind.
    ASSERT_TRUE(waitForState(plain, LdapClient::Connected));
    plain->bind("cn=admin,dc=example,dc=test", "fake-secret");
    ASSERT_TRUE(waitForState(plain, LdapClient::ConnectionError));
    // The log covers both clients, and the password must not appear at any level.
    for (const QString &text : log.texts())
        EXPECT_FALSE(text.contains("fake-secret")) << text.toStdString();
}

TEST_F(LdapClientFakeDirectoryTest, ReconnectFromTheDisconnectionStartsClean)
{
    FakeDirectory directory("half");
    ASSERT_TRUE(directory.isRunning());
    LDAPClientImpl *client = newClient();
    ASSERT_TRUE(connectAndBind(client, directory));
    // The server closes the connection inside an entry: its first half must not prefix the next connection's
    // octets. The reconnect runs inside the old socket's own disconnected signal.
    const QPointer<QSslSocket> oldSocket = client->socket();
    int reconnects = 0;
    bool oldSocketAliveInside = false;
    QObject::connect(client, &LdapClient::stateChanged, client, [&] {
        // Counts disconnections and not every state change, since the left side decides first. The
        // first one finds 0 and reconnects; a later one would return here but raise the count,
        // which is expected to be 1.
        if (client->state() != LdapClient::Disconnected || reconnects++ > 0)
            return;
        client->connect("127.0.0.1", directory.port(), false);
        // Deleting a socket while its signal is still being delivered would pull it from under the
        // code that emitted it, so it must survive the reconnect and go later.
        oldSocketAliveInside = !oldSocket.isNull();
    });
    LdapSearchResults *cut = client->search(fakeSearch());
    ASSERT_TRUE(waitUntilAnswered(cut));
    EXPECT_EQ(cut->state(), LdapRequestState::Failed);
    // The half entry must not be handed out.
    EXPECT_TRUE(cut->entries().isEmpty());
    EXPECT_EQ(reconnects, 1);
    EXPECT_TRUE(oldSocketAliveInside);

    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    EXPECT_TRUE(waitUntil([&] { return oldSocket.isNull(); }, kFakeWaitMs));
    client->bind("cn=admin,dc=example,dc=test", "fake-secret");
    ASSERT_TRUE(waitForState(client, LdapClient::Bound));
    LdapSearchResults *results = client->search(fakeSearch());
    ASSERT_TRUE(waitUntilAnswered(results));
    EXPECT_EQ(results->state(), LdapRequestState::Done);
    // IDs count on over the reconnect; the second connection starts with 3, not 1.
    EXPECT_EQ(directory.requests(),
              QStringList({"bindRequest 1", "searchRequest 2", "bindRequest 3", "searchRequest 4"}));
}

struct PortWarningCase
{
    const char *name;
    quint16 port;
    bool tls;
    // Null when the combination is normal and no warning may be written.
    const char *warning;
};

class LdapClientPortWarningTest : public LdapClientFakeDirectoryTest,
                                  public ::testing::WithParamInterface<PortWarningCase>
{
};

// Nothing listens on these ports here, so each attempt ends refused, which shows that it went ahead.
TEST_P(LdapClientPortWarningTest, WarnsOfAnUnusualPortAndConnectsAnyway)
{
    LogCapture log;
    LdapClient *client = newClient();
    client->connect("127.0.0.1", GetParam().port, GetParam().tls);
    ASSERT_TRUE(waitForState(client, LdapClient::ConnectionError));
    EXPECT_EQ(log.texts(QtWarningMsg),
              GetParam().warning ? QStringList({GetParam().warning}) : QStringList());
    const QString peer = QStringLiteral("127.0.0.1:%1").arg(GetParam().port);
    // Matches the tail alone, since the error text before it comes from the system.
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, ", connection: " + peer)) << log.texts().join('\n').toStdString();
}

// The port and the TLS flag are judged together: 389 is the usual plain port and 636 the usual TLS
// port, and the two mismatched pairs warn.
INSTANTIATE_TEST_SUITE_P(
    Ports, LdapClientPortWarningTest,
    ::testing::Values(
        PortWarningCase{"PlainPortWithTls", 389, true,
                        "You set LDAP port 389 AND using SSL, double check that you NEED SSL for this port."},
        PortWarningCase{"TlsPortWithoutTls", 636, false,
                        "You set LDAP port 636 AND NOT using SSL, double check that you DON'T NEED SSL for this port."},
        PortWarningCase{"PlainPort", 389, false, nullptr}, PortWarningCase{"TlsPort", 636, true, nullptr}),
    rowName<LdapClientPortWarningTest::ParamType>);

// Many servers accept a simple bind with a name and no password as an anonymous one, which would
// look like a successful login. The client therefore ends in BindError by itself, and the empty
// request list shows that nothing was sent.
TEST_F(LdapClientFakeDirectoryTest, EmptyPasswordSendsNoBind)
{
    FakeDirectory directory("stall");
    ASSERT_TRUE(directory.isRunning());
    LdapClient *client = newClient();
    client->connect("127.0.0.1", directory.port(), false);
    ASSERT_TRUE(waitForState(client, LdapClient::Connected));
    client->bind("cn=admin,dc=example,dc=test", QString());
    ASSERT_TRUE(waitForState(client, LdapClient::BindError));
    EXPECT_EQ(directory.requests(), QStringList());
}

} // namespace
