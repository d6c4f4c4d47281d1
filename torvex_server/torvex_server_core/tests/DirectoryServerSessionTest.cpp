/*
 * Opens directory sessions against a real slapd or a closed port and checks the states they reach
 * and the lines they log. Each row builds a session from options stored in the test engine, then
 * lets the event loop run until the client has reported a final state. State changes are noted
 * together with the number of session lines logged so far, which ties the order of logging to the
 * order of states. A last test checks when the options are read.
 */
#include "DirectoryTestEngine.h"
#include "DirectoryTestLines.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SlapdTestSuite.h"
#include "WaitUntil.h"
#include "directory/DirectoryServerSession.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using directory_test::TextLines;

constexpr int kDirectoryWaitMs = 20000;

// A loopback port nobody listens on.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. The server closes as it goes out of scope, so a
    // later connection to that port is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The session's own lines, as "<level> <text>".
QStringList sessionLines(const LogCapture &log)
{
    QStringList lines;
    for (const CapturedLogEntry &entry : log.entries()) {
        // Lines from other parts of the program are dropped, so the expected lists hold the
        // session's own lines only.
        if (entry.text.startsWith(QLatin1String("Directory Server ")))
            lines.append(CapturedLogEntry::typeName(entry.type) + u' ' + entry.text);
    }
    return lines;
}

bool isFinal(LdapClient::State state)
{
    // The state before connecting counts as final too, so a caller must also know that some state
    // change has been reported.
    return state != LdapClient::Connected;
}

enum class Peer { Slapd, ClosedPort };

struct SessionRow
{
    const char *name;
    Peer peer;
    const char *dn;
    const char *password;
    // The state in which the client must come to rest, not one it passes through.
    LdapClient::State expectedState;
    // The session's lines, each followed by the DN.
    const char *expectedLines[3];
};

class DirectoryServerSessionTest
    : public SlapdTestSuite<DirectoryServerSessionTest, testing::TestWithParam<SessionRow>>
{
protected:
    // Waits until the client has left the connected state, or has come back to disconnected after trying.
    static bool waitForOutcome(LdapClient *client, const QStringList &states)
    {
        // Without the check for an empty list, a client that has not connected yet would end the
        // wait at once.
        return waitUntil([&] { return !states.isEmpty() && isFinal(client->state()); }, kDirectoryWaitMs);
    }

    DirectoryTestEngine m_testEngine;
};

TEST_P(DirectoryServerSessionTest, BindsOnceConnectedAndLogsEachStepWithTheDn)
{
    const SessionRow &row = GetParam();
    const quint16 port = row.peer == Peer::Slapd ? s_slapd->port() : closedPort();
    m_testEngine.setDirectoryServerOptions(DirectoryTestOptions{port}.toOptions());
    LogCapture log;

    // The line count is taken before the event loop runs again, so the later check for 0 shows
    // that construction itself logs nothing.
    DirectoryServerSession session(m_testEngine.engine(), row.dn, QByteArray(row.password), nullptr);
    // Each state with the number of bind lines written by the time it was reported.
    const int linesAtConstruction = sessionLines(log).size();
    QStringList states;
    // Connected before the event loop turns, so that the changes which arrive through it are
    // noted. A state numbered 1 that is reported after one logged line becomes "1:1".
    QObject::connect(session.ldapClient(), &LdapClient::stateChanged, [&] {
        states.append(QStringLiteral("%1:%2").arg(session.ldapClient()->state()).arg(sessionLines(log).size()));
    });
    ASSERT_TRUE(waitForOutcome(session.ldapClient(), states));

    EXPECT_EQ(linesAtConstruction, 0);
    EXPECT_EQ(session.ldapClient()->state(), row.expectedState) << states.join(u' ').toStdString();
    QStringList expectedLines;
    for (const char *line : row.expectedLines) {
        // Unused places in the row's array are null. ConnectionRefused fills one of three and so
        // expects a single line.
        if (line)
            expectedLines.append(QString::fromUtf8(line) + QString::fromUtf8(row.dn));
    }
    EXPECT_EQ(TextLines{sessionLines(log)}, TextLines{expectedLines});
    if (row.peer == Peer::Slapd) {
        // Connected first, and the bind line comes with that state, not before; no second attempt follows.
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.first(), QStringLiteral("1:1"));
        // Connected and then the outcome of the bind; a retry would add further states.
        EXPECT_EQ(states.size(), 2) << states.join(u' ').toStdString();
    }
    // Every string contains the empty string, so the EmptyPassword row would fail this check for
    // no reason.
    if (*row.password) {
        for (const QString &text : log.texts())
            EXPECT_FALSE(text.contains(QString::fromUtf8(row.password))) << text.toStdString();
    }
}

const SessionRow kSessionRows[] = {
    {"AdministratorBinds", Peer::Slapd, SlapdServer::AgentDn, SlapdServer::AgentPassword, LdapClient::Bound,
     {"Debug Directory Server binding, DN: ", "Debug Directory Server binding success, DN: "}},
    {"WrongPassword", Peer::Slapd, SlapdServer::AgentDn, "not-the-secret", LdapClient::BindError,
     {"Debug Directory Server binding, DN: ", "Warning Directory Server binding failure, DN: "}},
    {"UnknownDn", Peer::Slapd, "cn=nobody,dc=example,dc=test", "whatever-secret", LdapClient::BindError,
     {"Debug Directory Server binding, DN: ", "Warning Directory Server binding failure, DN: "}},
    // Refused by the client before anything is sent: the directory would take it for an anonymous bind.
    {"EmptyPassword", Peer::Slapd, SlapdServer::AgentDn, "", LdapClient::BindError,
     {"Debug Directory Server binding, DN: ", "Warning Directory Server binding failure, DN: "}},
    {"ConnectionRefused", Peer::ClosedPort, SlapdServer::AgentDn, SlapdServer::AgentPassword,
     LdapClient::ConnectionError, {"Debug Directory Server communication failure, DN: "}},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectoryServerSessionTest, testing::ValuesIn(kSessionRows),
                         rowName<SessionRow>);

// Shares the fixture but has no row, so GetParam must not be called in this test.
TEST_F(DirectoryServerSessionTest, ReadsTheOptionsOnceAtConstruction)
{
    m_testEngine.setDirectoryServerOptions(DirectoryTestOptions{s_slapd->port()}.toOptions());
    DirectoryServerSession session(m_testEngine.engine(), SlapdServer::AgentDn, SlapdServer::AgentPassword, nullptr);
    // The options move to a closed port before the event loop runs. A session that read them only
    // when connecting would not reach Bound.
    m_testEngine.setDirectoryServerOptions(DirectoryTestOptions{closedPort()}.toOptions());

    EXPECT_TRUE(waitUntil([&] { return session.ldapClient()->state() == LdapClient::Bound; }, kDirectoryWaitMs));
}

} // namespace
