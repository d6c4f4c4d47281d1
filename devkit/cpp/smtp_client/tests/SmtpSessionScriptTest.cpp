/*
 * Plays whole SMTP sessions between the client and a scripted server in a Python process, and
 * checks that each mail is reported once with the right outcome. ScriptedSession writes the
 * scripts to a file and starts the server with it; only then can it create the client, which needs
 * the server's port. Two tables drive one parameterized test, one for the server's replies and one
 * for a server that falls silent. The tests after it cover late mails, QUIT, certificates, failing
 * connections and deletion in mid-session. Outcomes are seen on the client's side, while received
 * lines and contents come from the server's reports.
 */
#include "QtPrinters.h"
#include "ClientOutcomes.h"
#include "PythonPeer.h"
#include "SmtpClient.h"
#include "SmtpScript.h"
#include "TestCertificates.h"
#include "WaitUntil.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Outcome = ClientOutcomes::Outcome;

// One figure bounds the connection, each reply and the reply to the content, so a row needs a
// single number. The short pause before a reconnection keeps the rows with two connections quick.
SmtpClientTimeouts quickTimeouts(qint64 replyMillis)
{
    SmtpClientTimeouts timeouts;
    timeouts.m_connectMillis = replyMillis;
    timeouts.m_replyMillis = replyMillis;
    timeouts.m_contentReplyMillis = replyMillis;
    timeouts.m_reconnectMillis = 20;
    return timeouts;
}

// Exchanges up to the point where a session would be set up, for rows that vary one step of it.
SmtpScript greetingAndPlainEhlo(const QString &extensions)
{
    return SmtpScript().send(QStringLiteral("220 fake\r\n")).ehlo(extensions);
}

// The form in which AUTH LOGIN carries the user name and the password.
QString base64Of(const char *text)
{
    return QString::fromLatin1(QByteArray(text).toBase64());
}

// The client with a scripted server, a log capture around both and the outcomes of its mail.
class ScriptedSession
{
public:
    // False means that the certificates, the directory, the script file or the server failed; a
    // test must then stop, since there is no port for a client to use.
    bool start(const QList<SmtpScript> &connections, bool tlsWithTrustedCertificate = true)
    {
        if (!TestCertificates::instance().isValid() || !m_directory.isValid())
            return false;
        const QString scriptPath = m_directory.filePath(QStringLiteral("script.json"));
        QFile file(scriptPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(scriptFile(connections)) < 0)
            return false;
        // Closing writes out what QFile still buffers; the server process could otherwise read an
        // incomplete script.
        file.close();
        const TestCertificates &certificates = TestCertificates::instance();
        // Certificate and key are chosen by the same flag because they only work as a pair. With
        // the untrusted pair the client's handshake has to fail.
        return m_server.start(QStringLiteral(TEST_DATA_DIR "/scripted_smtp_server.py"),
                              {scriptPath,
                               tlsWithTrustedCertificate ? certificates.trustedCertificatePath()
                                                         : certificates.untrustedCertificatePath(),
                               tlsWithTrustedCertificate ? certificates.trustedKeyPath()
                                                         : certificates.untrustedKeyPath()});
    }

    // The session owns the returned client, so the pointer is dangling after destroyClient. The
    // client connects on its own, without waiting for a mail.
    SmtpClient *createClient(SmtpClientConfig::Protocol protocol = SmtpClientConfig::Smtp,
                             bool isUnencryptedConnectionAllowed = false, qint64 replyMillis = 10000)
    {
        m_client.reset(SmtpClient::create(
                SmtpClientConfig(protocol, QStringLiteral("127.0.0.1"), m_server.port(),
                                 QString::fromLatin1(SmtpScript::UserName), QString::fromLatin1(SmtpScript::Password),
                                 isUnencryptedConnectionAllowed),
                QString(), nullptr, quickTimeouts(replyMillis)));
        // Attached before the event loop runs again, so that no outcome of the new client is
        // missed.
        m_outcomes = std::make_unique<ClientOutcomes>(m_client.get());
        return m_client.get();
    }

    // The lines connection conn received, in order.
    QStringList received(int conn)
    {
        QStringList lines;
        for (const QJsonObject &report : m_server.reports()) {
            // Connections are numbered from 0. A missing number would also read as 0, so a report
            // of a received line has to carry its number to be told from the first connection's.
            if (report.value(QStringLiteral("conn")).toInt() == conn && report.contains(QStringLiteral("recv")))
                lines.append(report.value(QStringLiteral("recv")).toString());
        }
        return lines;
    }

    // The mail contents the server reported, after waiting (bounded) for at least the expected number: the
    // reports of contents already answered may still be on their way.
    int dataCount(int expected)
    {
        // Fetches the reports anew at each call, because more of them arrive while waitUntil
        // polls.
        const auto count = [this] {
            const QList<QJsonObject> reports = m_server.reports();
            return int(std::count_if(reports.cbegin(), reports.cend(), [](const QJsonObject &report) {
                return report.contains(QStringLiteral("data"));
            }));
        };
        (void)waitUntil([&] { return count() >= expected; }, 5000);
        // Counted once more after the wait: a time-out shows up as too small a number and a
        // content sent twice as too large a one, both in the caller's comparison.
        return count();
    }

    // No log line shows the credentials, plainly or in Base64, alone or as the PLAIN blob.
    void expectNoCredentialsLogged() const
    {
        const QString user = QString::fromLatin1(SmtpScript::UserName);
        const QString password = QString::fromLatin1(SmtpScript::Password);
        // The PLAIN blob is a zero byte, the user name, a zero byte and the password. The explicit
        // length 1 is needed because a zero byte given as a C string would count as empty.
        const QByteArray plain = QByteArray("\0", 1) + SmtpScript::UserName + QByteArray("\0", 1) + SmtpScript::Password;
        for (const QString &text : m_log.texts()) {
            // The Base64 of the whole blob is searched for separately, since it need not contain
            // the Base64 of the name or the password.
            for (const QString &secret : {user, password, base64Of(SmtpScript::UserName),
                                          base64Of(SmtpScript::Password), QString::fromLatin1(plain.toBase64())})
                EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        }
    }

    PythonPeer &server() { return m_server; }
    ClientOutcomes &outcomes() { return *m_outcomes; }
    LogCapture &log() { return m_log; }
    // The outcomes stay, so a test can still read them after the client is gone.
    void destroyClient() { m_client.reset(); }

private:
    // The order matters, as members are destroyed from the last to the first: the outcomes go
    // before the client they watch, and the client goes while the server and the log capture still
    // exist.
    QTemporaryDir m_directory;
    LogCapture m_log;
    PythonPeer m_server;
    std::unique_ptr<SmtpClient> m_client;
    std::unique_ptr<ClientOutcomes> m_outcomes;
};

struct ScriptRow
{
    const char *name;
    // A function, so that the scripts are built when the row runs and not during static
    // initialization.
    std::function<QList<SmtpScript>()> connections;
    SmtpClientConfig::Protocol protocol;
    bool isUnencryptedConnectionAllowed;
    // Used for all the waits set by quickTimeouts, on each connection of the row.
    qint64 replyMillis;
    // The number of mails queued before the first wait; expectedErrors needs an entry for each.
    int messages;
    // In the order of sending, which is also the order in which the outcomes must arrive.
    QList<int> expectedErrors;
    // A log line of this level containing this text is expected; none for an empty text.
    QtMsgType logType;
    const char *logText;
    // Expected among the lines that the first connection received; empty for none.
    QStringList receivedByFirstConnection;
    // Contents the server received in all; not checked when negative.
    int expectedData = -1;
};

void PrintTo(const ScriptRow &row, std::ostream *os)
{
    *os << row.name;
}

// Plain int values, the form that expectedErrors and the outcomes use.
constexpr int kOk = SmtpClientError::NoError;
constexpr int kConnection = SmtpClientError::ConnectionError;
constexpr int kAuth = SmtpClientError::AuthError;
constexpr int kServer = SmtpClientError::SmtpServerError;

// The 10 second time-out is far longer than these exchanges should take, so the outcome is decided
// by the server's replies. Rows with two mails show whether a failure takes the whole queue or
// just one mail: a 554 greeting or a 535 fails both, a refused DATA only the first. A row that
// leaves out the last value does not check the number of contents.
const ScriptRow kScriptRows[] = {
    {"Greeting554FailsTheQueue",
     [] { return QList<SmtpScript>{SmtpScript().send(QStringLiteral("554 go away\r\n"))}; },
     SmtpClientConfig::Smtp, false, 10000, 2, {kServer, kServer}, QtInfoMsg,
     "SMTP Server opening message failure, code: 554", {}},
    {"MultiLineGreetingIsReadToItsLastLine",
     [] {
         // The client must hold back its EHLO until the line with a blank after the code; the two
         // lines with a hyphen only announce more.
         return QList<SmtpScript>{SmtpScript()
                                          .send(QStringLiteral("220-first\r\n220-second\r\n220 last\r\n"))
                                          .ehlo(QStringLiteral("250-fake\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n"))
                                          .recv(QStringLiteral("STARTTLS"))
                                          .send(QStringLiteral("220 go\r\n"))
                                          .tls()
                                          .ehlo(QStringLiteral("250 AUTH PLAIN\r\n"))
                                          .recv(QStringLiteral("AUTH PLAIN"))
                                          .send(QStringLiteral("235 ok\r\n"))
                                          .acceptedMail()};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kOk}, QtInfoMsg, "SMTP session ready..", {}},
    {"NoStartTlsWhileRequiredIsAnEncryptionFailure",
     [] { return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250-fake\r\n250 AUTH PLAIN\r\n"))}; },
     SmtpClientConfig::Smtp, false, 10000, 2, {kConnection, kConnection}, QtWarningMsg,
     "SMTP Server doesn't support STARTTLS, but Client (config) requires encrypted connection", {}},
    {"NoStartTlsWhileAllowedGoesOnUnencryptedWithAWarning",
     [] {
         // The same offer as in the row before; only the permission differs. The session goes
         // straight from EHLO to AUTH, with a warning in the log.
         return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250-fake\r\n250 AUTH PLAIN\r\n"))
                                          .recv(QStringLiteral("AUTH PLAIN"))
                                          .send(QStringLiteral("235 ok\r\n"))
                                          .acceptedMail()};
     },
     SmtpClientConfig::Smtp, true, 10000, 1, {kOk}, QtWarningMsg,
     "SMTP Server doesn't support STARTTLS, continuing unencrypted: 127.0.0.1:", {}},
    {"OfferedStartTlsIsUsedEvenWhenUnencryptedIsAllowed",
     [] { return QList<SmtpScript>{SmtpScript().startTlsSession().acceptedMail()}; }, SmtpClientConfig::Smtp, true,
     10000, 1, {kOk}, QtInfoMsg, "Sending STARTTLS command...", {QStringLiteral("STARTTLS\r\n")}},
    {"StartTls454IsAServerFailure",
     [] {
         // The server offers STARTTLS and then declines it, which counts as a server failure,
         // unlike a missing offer, which is a connection failure.
         return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250-fake\r\n250 STARTTLS\r\n"))
                                          .recv(QStringLiteral("STARTTLS"))
                                          .send(QStringLiteral("454 TLS not available\r\n"))};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kServer}, QtWarningMsg, "SMTP STARTTLS procedure failed, code: 454",
     {}},
    {"ForgedLineInTheStartTlsReplySegmentIsDropped",
     [] {
         // The two extra lines arrive in plain text together with the 220. Whatever was read
         // before the handshake must be thrown away: kept, "235 forged" could pass for the reply
         // to a later command, and "250 AUTH LOGIN" could steer the client away from the AUTH
         // PLAIN that the script waits for.
         return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250-fake\r\n250 STARTTLS\r\n"))
                                          .recv(QStringLiteral("STARTTLS"))
                                          .send(QStringLiteral("220 go ahead\r\n235 forged\r\n250 AUTH LOGIN\r\n"))
                                          .tls()
                                          .ehlo(QStringLiteral("250-fake\r\n250 AUTH PLAIN\r\n"))
                                          .recv(QStringLiteral("AUTH PLAIN"))
                                          .send(QStringLiteral("235 ok\r\n"))
                                          .acceptedMail()};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kOk}, QtInfoMsg, "SMTP session ready..", {}},
    {"Auth535FailsTheQueueWithAuthError",
     [] {
         // Unencrypted sessions are allowed in this row, so the script needs no STARTTLS and no
         // handshake before it gets to AUTH.
         return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250 AUTH PLAIN\r\n"))
                                          .recv(QStringLiteral("AUTH PLAIN"))
                                          .send(QStringLiteral("535 bad credentials\r\n"))};
     },
     SmtpClientConfig::Smtp, true, 10000, 2, {kAuth, kAuth}, QtWarningMsg, "SMTP AUTH procedure failed, code: 535",
     {}},
    {"LoginChallengesWithColonsAreAnswered",
     [] {
         // The offer names PLAIN in lower case and the script still expects AUTH LOGIN. The name
         // answers the first challenge and the password the second, each in Base64 on a line of
         // its own.
         return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250-fake\r\n250 AUTH LOGIN plain\r\n"))
                                          .recv(QStringLiteral("AUTH LOGIN\r\n"))
                                          .send(QStringLiteral("334 VXNlcm5hbWU6\r\n"))
                                          .recv(base64Of(SmtpScript::UserName) + QStringLiteral("\r\n"))
                                          .send(QStringLiteral("334 UGFzc3dvcmQ6\r\n"))
                                          .recv(base64Of(SmtpScript::Password) + QStringLiteral("\r\n"))
                                          .send(QStringLiteral("235 ok\r\n"))
                                          .acceptedMail()};
     },
     SmtpClientConfig::Smtp, true, 10000, 1, {kOk}, QtInfoMsg, "Sending AUTH LOGIN PASSWORD credential", {}},
    {"OddLoginChallengeIsAServerFailure",
     [] {
         // A challenge that asks for neither the name nor the password is the server's failure,
         // not kAuth: no credentials have been rejected.
         return QList<SmtpScript>{greetingAndPlainEhlo(QStringLiteral("250 AUTH LOGIN\r\n"))
                                          .recv(QStringLiteral("AUTH LOGIN"))
                                          .send(QStringLiteral("334 V2hvIGFyZSB5b3U/\r\n"))};
     },
     SmtpClientConfig::Smtp, true, 10000, 1, {kServer}, QtWarningMsg,
     "SMTP AUTH LOGIN procedure failed, server requested unknown credential: \"Who are you?\"", {}},
    {"Data451FailsOneMailThenResetsForTheNext",
     [] {
         // The session survives the refused DATA. RSET clears the half-finished mail on the server
         // before the second one starts on the same connection. The first content was never sent,
         // so the server counts one.
         return QList<SmtpScript>{SmtpScript()
                                          .startTlsSession()
                                          .mailUpTo(2)
                                          .send(QStringLiteral("451 try later\r\n"))
                                          .recv(QStringLiteral("RSET\r\n"))
                                          .send(QStringLiteral("250 reset\r\n"))
                                          .acceptedMail()};
     },
     SmtpClientConfig::Smtp, false, 10000, 2, {kServer, kOk}, QtInfoMsg,
     "SMTP Server DATA command failed, code: 451",
     {QStringLiteral("MAIL FROM: <from@example.org>\r\n"), QStringLiteral("RCPT TO: <to@example.org>\r\n"),
      QStringLiteral("DATA\r\n"), QStringLiteral("RSET\r\n"), QStringLiteral("EHLO 127.0.0.1\r\n")},
     1},
    {"RefusedResetDropsTheSessionAndTheNextMailGoesOnANewOne",
     [] {
         // The first mail has its outcome from the 550, so only the second one may appear on the
         // new connection. The 500 to RSET leaves the state of the old session unclear, which is
         // why it is given up.
         return QList<SmtpScript>{SmtpScript()
                                          .startTlsSession()
                                          .mailUpTo(0)
                                          .send(QStringLiteral("550 not you\r\n"))
                                          .recv(QStringLiteral("RSET"))
                                          .send(QStringLiteral("500 what\r\n")),
                                  SmtpScript().startTlsSession().acceptedMail()};
     },
     SmtpClientConfig::Smtp, false, 10000, 2, {kServer, kOk}, QtInfoMsg,
     "SMTP Server RSET command failed, code: 500", {}},
    {"DropDuringDataResendsTheMailOnce",
     [] {
         // The connection drops before DATA gets a reply, so the mail was neither taken nor
         // refused and is sent again. No content went out the first time, hence one content and
         // one outcome in all.
         return QList<SmtpScript>{SmtpScript()
                                          .startTlsSession()
                                          .mailUpTo(2)
                                          .close(),
                                  SmtpScript().startTlsSession().acceptedMail()};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kOk}, QtInfoMsg, "Connection closed: 127.0.0.1:", {}, 1},
    {"MultiLineMailReplyIsDecidedOnItsLastLine",
     [] {
         // Acting on "250-first" would send RCPT TO too early, and the rest of the reply would
         // then be taken for the answer to it. The reply to the content is split in the same way.
         return QList<SmtpScript>{SmtpScript()
                                          .startTlsSession()
                                          .recv(QStringLiteral("MAIL FROM:"))
                                          .send(QStringLiteral("250-first\r\n250 last\r\n"))
                                          .recv(QStringLiteral("RCPT TO:"))
                                          .send(QStringLiteral("250 ok\r\n"))
                                          .recv(QStringLiteral("DATA"))
                                          .send(QStringLiteral("354 go\r\n"))
                                          .data()
                                          .send(QStringLiteral("250-a\r\n250 b\r\n"))};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kOk}, QtInfoMsg, "SMTP session ready..", {}},
    {"OverlongReplyLineEndsTheSessionAsServerFailure",
     [] {
         // A single line of 4 + 5000 + 2 = 5006 octets. It ends the session with a final failure;
         // there is no second script because no reconnection is expected.
         return QList<SmtpScript>{SmtpScript().send(QStringLiteral("220 fake\r\n")).recv(QStringLiteral("EHLO")).send(
                 QStringLiteral("250-") + QString(5000, QLatin1Char('x')) + QStringLiteral("\r\n"))};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kServer}, QtWarningMsg, "SMTP reply too long from: 127.0.0.1:", {}},
    {"OversizedMultiLineReplyEndsTheSessionAsServerFailure",
     [] {
         // Each line has 2006 octets, 80240 in all, and none is a last line, so without a limit on
         // the whole reply the client would go on collecting.
         QString lines;
         for (int i = 0; i < 40; ++i)
             lines += QStringLiteral("250-") + QString(2000, QLatin1Char('y')) + QStringLiteral("\r\n");
         return QList<SmtpScript>{SmtpScript().send(QStringLiteral("220 fake\r\n")).recv(QStringLiteral("EHLO")).send(lines)};
     },
     SmtpClientConfig::Smtp, false, 10000, 1, {kServer}, QtWarningMsg, "SMTP reply too long from: 127.0.0.1:", {}},
    {"SmtpsStartsWithTheHandshake",
     [] {
         // With Smtps the handshake comes even before the greeting, so one EHLO is enough and
         // STARTTLS does not occur.
         return QList<SmtpScript>{SmtpScript()
                                          .tls()
                                          .send(QStringLiteral("220 fake\r\n"))
                                          .ehlo(QStringLiteral("250 AUTH LOGIN PLAIN\r\n"))
                                          .recv(QStringLiteral("AUTH PLAIN"))
                                          .send(QStringLiteral("235 ok\r\n"))
                                          .acceptedMail()};
     },
     SmtpClientConfig::Smtps, false, 10000, 1, {kOk}, QtInfoMsg, "Starting SMTPS session...", {}},
};

// A server that stops answering at one step loses the connection at the reply time-out; the mail goes out on the
// next connection and is reported once.
QList<SmtpScript> silentThenServing(const SmtpScript &silent)
{
    // The second script also proves that a time-out is not final: an outcome of kOk can only come
    // from there.
    return {silent, SmtpScript().startTlsSession().acceptedMail()};
}

// Each silent row waits this long once. It must still leave room for each step of the second
// connection, the handshake included, as the same time-outs apply there.
constexpr qint64 kSilenceMillis = 3000;
constexpr const char *kSilenceWarning = "SMTP server did not answer in time: 127.0.0.1:";

// An empty script, as in the first row, accepts the connection and says nothing. Where the silence
// comes before the content, the server must have counted exactly one content at the end.
const ScriptRow kSilenceRows[] = {
    {"SilentAtGreeting", [] { return silentThenServing(SmtpScript()); }, SmtpClientConfig::Smtp, false,
     kSilenceMillis, 1, {kOk}, QtWarningMsg, kSilenceWarning, {}, 1},
    {"SilentAfterEhlo",
     [] { return silentThenServing(SmtpScript().send(QStringLiteral("220 fake\r\n")).recv(QStringLiteral("EHLO"))); },
     SmtpClientConfig::Smtp, false, kSilenceMillis, 1, {kOk}, QtWarningMsg, kSilenceWarning, {}, 1},
    {"SilentDuringTheStartTlsHandshake",
     [] {
         // The server agrees to STARTTLS but its script has no handshake step, so the reply
         // time-out has to cover the handshake as well.
         return silentThenServing(greetingAndPlainEhlo(QStringLiteral("250 STARTTLS\r\n"))
                                          .recv(QStringLiteral("STARTTLS"))
                                          .send(QStringLiteral("220 go ahead\r\n")));
     },
     SmtpClientConfig::Smtp, false, kSilenceMillis, 1, {kOk}, QtWarningMsg, kSilenceWarning, {}, 1},
    {"SilentAfterAuth",
     [] {
         // This first connection offers no STARTTLS, so the row has to allow unencrypted sessions
         // to get as far as AUTH.
         return silentThenServing(greetingAndPlainEhlo(QStringLiteral("250 AUTH PLAIN\r\n")).recv(QStringLiteral("AUTH")));
     },
     SmtpClientConfig::Smtp, true, kSilenceMillis, 1, {kOk}, QtWarningMsg, kSilenceWarning, {}, 1},
    {"SilentAfterMailFrom", [] { return silentThenServing(SmtpScript().startTlsSession().mailUpTo(0)); }, SmtpClientConfig::Smtp, false,
     kSilenceMillis, 1, {kOk}, QtWarningMsg, kSilenceWarning, {}, 1},
    {"SilentAfterTheContent",
     [] {
         return silentThenServing(SmtpScript().startTlsSession().mailUpTo(3));
     },
     // The server got the content twice: without its reply the client cannot know it was taken.
     SmtpClientConfig::Smtp, false, kSilenceMillis, 1, {kOk}, QtWarningMsg, kSilenceWarning, {}, 2},
};

class SmtpSessionScriptTest : public testing::TestWithParam<ScriptRow>
{
};

TEST_P(SmtpSessionScriptTest, ReportsEachMailOnceWithItsOutcome)
{
    const ScriptRow &row = GetParam();
    ScriptedSession session;
    // The server's error output explains a failed start, for example a Python error.
    ASSERT_TRUE(session.start(row.connections())) << session.server().standardError().toStdString();
    SmtpClient *client = session.createClient(row.protocol, row.isUnencryptedConnectionAllowed, row.replyMillis);
    QList<Outcome> expected;
    // The mails are queued back to back without a turn of the event loop, so they all wait in the
    // queue when the session gets going.
    for (int i = 0; i < row.messages; ++i) {
        // Tags differ within a row, so a mail that is reported twice or out of turn shows in the
        // comparison.
        const QString tag = QStringLiteral("tag-%1").arg(i);
        ASSERT_TRUE(client->send(testMessage(tag), tag));
        expected.append({tag, row.expectedErrors.at(i)});
    }
    ASSERT_TRUE(session.outcomes().waitFor(row.messages)) << session.log().texts().join('\n').toStdString();
    // A further outcome would be on its way as an event; none may be.
    QCoreApplication::processEvents();
    // Compares tags, errors, order and number at once.
    EXPECT_EQ(session.outcomes().all(), expected);
    if (row.expectedData >= 0)
        EXPECT_EQ(session.dataCount(row.expectedData), row.expectedData);
    EXPECT_TRUE(session.log().containsSubstring(row.logType, QString::fromLatin1(row.logText)))
            << session.log().texts().join('\n').toStdString();
    // Just the first connection is looked at; the expected lines may come in any order among the
    // others.
    const QStringList received = session.received(0);
    for (const QString &line : row.receivedByFirstConnection)
        EXPECT_TRUE(received.contains(line)) << received.join(QString()).toStdString();
    // Runs for each row, so the successful and the failed AUTH exchanges are both covered.
    session.expectNoCredentialsLogged();
}

INSTANTIATE_TEST_SUITE_P(Replies, SmtpSessionScriptTest, testing::ValuesIn(kScriptRows), rowName<ScriptRow>);
// The same test body under a second prefix, so the silent rows can be run or left out by name.
INSTANTIATE_TEST_SUITE_P(Silence, SmtpSessionScriptTest, testing::ValuesIn(kSilenceRows), rowName<ScriptRow>);

// After a failure that is final for the client, send still accepts a mail, but no new connection
// is tried for it: it gets the error that ended the session.
TEST(SmtpSessionFinalFailure, MailSentAfterAFinalFailureIsReportedWithItATurnLater)
{
    ScriptedSession session;
    ASSERT_TRUE(session.start({SmtpScript().send(QStringLiteral("554 go away\r\n"))}));
    SmtpClient *client = session.createClient();
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("first")));
    ASSERT_TRUE(session.outcomes().waitFor(1));
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("late")));
    // Checked before the event loop runs again. A caller may thus rely on send returning before
    // the outcome of its mail arrives.
    EXPECT_EQ(session.outcomes().all().size(), 1) << "reported inside send";
    ASSERT_TRUE(session.outcomes().waitFor(2));
    EXPECT_EQ(session.outcomes().all(),
              (QList<Outcome>{{QStringLiteral("first"), kServer}, {QStringLiteral("late"), kServer}}));
}

// The outcome of the mail shows that the session got through login and is free again; QUIT belongs
// to a session in that state.
TEST(SmtpSessionQuit, DestroyingAClientWithAReadySessionSaysQuit)
{
    ScriptedSession session;
    ASSERT_TRUE(session.start({SmtpScript().startTlsSession().acceptedMail()}));
    SmtpClient *client = session.createClient();
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("one")));
    ASSERT_TRUE(session.outcomes().waitFor(1));
    session.destroyClient();
    // The client is already gone here, so the proof has to come from the server, whose report may
    // arrive a little later.
    EXPECT_TRUE(session.server().waitForReport([](const QJsonObject &report) {
        return report.value(QStringLiteral("recv")).toString() == QLatin1String("QUIT\r\n");
    }));
}

TEST(SmtpSessionQuit, AServerThatClosesAReadySessionGetsNoQuitAndANewSession)
{
    ScriptedSession session;
    // The first connection completes its login and is then closed while no mail is under way; the
    // second serves the mail.
    ASSERT_TRUE(session.start({SmtpScript().startTlsSession().close(), SmtpScript().startTlsSession().acceptedMail()}));
    SmtpClient *client = session.createClient();
    // A report from connection 1 means that the client has noticed the close and connected again,
    // all before the first mail is sent.
    ASSERT_TRUE(session.server().waitForReport(
            [](const QJsonObject &report) { return report.value(QStringLiteral("conn")).toInt() == 1; }));
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("one")));
    ASSERT_TRUE(session.outcomes().waitFor(1));
    EXPECT_EQ(session.outcomes().all(), (QList<Outcome>{{QStringLiteral("one"), kOk}}));
    // The server ended this session itself, so there was nobody left to say goodbye to.
    EXPECT_FALSE(session.received(0).contains(QStringLiteral("QUIT\r\n")));
}

TEST(SmtpSessionTls, AnUntrustedCertificateFailsTheQueueWithoutReconnecting)
{
    ScriptedSession session;
    // The false selects the untrusted certificate. The script stops at the handshake, since the
    // client must not go any further.
    ASSERT_TRUE(session.start({SmtpScript().tls()}, false));
    SmtpClient *client = session.createClient(SmtpClientConfig::Smtps);
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("one")));
    ASSERT_TRUE(session.outcomes().waitFor(1));
    EXPECT_EQ(session.outcomes().all(), (QList<Outcome>{{QStringLiteral("one"), kConnection}}));
    EXPECT_TRUE(session.log().containsSubstring(QtWarningMsg, QStringLiteral("SSL Handshake failed: ")));
    // One connection attempt in the whole log: a rejected certificate would be rejected again, so
    // it fails the queue instead of starting a retry.
    EXPECT_EQ(session.log().texts().filter(QStringLiteral("Connecting to: ")).size(), 1);
}

TEST(SmtpSessionConnection, ARefusedConnectionIsRetriedWithoutReports)
{
    LogCapture log;
    // Listening without a port number lets the system pick a free one. After the close nothing
    // listens there, so a connection to it is refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    SmtpClientTimeouts timeouts;
    // Only the pause between attempts is shortened, so that several of them fit into the wait
    // below.
    timeouts.m_reconnectMillis = 20;
    std::unique_ptr<SmtpClient> client(SmtpClient::create(
            SmtpClientConfig(QStringLiteral("127.0.0.1"), port, QStringLiteral("u"), QStringLiteral("p")), QString(),
            nullptr, timeouts));
    ClientOutcomes outcomes(client.get());
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("waits")));
    // Three attempts mean at least two retries. The mail stays in the queue all the while and must
    // not be reported, because a refused connection may be temporary.
    EXPECT_TRUE(waitUntil([&] { return log.texts().filter(QStringLiteral("Connecting to: ")).size() >= 3; }, 10000));
    EXPECT_TRUE(outcomes.all().isEmpty());
    EXPECT_TRUE(log.containsSubstring(QtWarningMsg, QStringLiteral("Socket Error: QAbstractSocket::ConnectionRefusedError")))
            << log.texts().join('\n').toStdString();
}

// The counterpart to the refused connection: a name that cannot be resolved is final and fails the
// queue. The top-level domain .invalid is reserved, so the name does not exist in the public DNS.
TEST(SmtpSessionConnection, AnUnknownHostFailsTheQueueAsInconsistentState)
{
    LogCapture log;
    std::unique_ptr<SmtpClient> client(SmtpClient::create(
            SmtpClientConfig(QStringLiteral("no-such-host.invalid"), 25, QStringLiteral("u"), QStringLiteral("p")),
            QString(), nullptr));
    ClientOutcomes outcomes(client.get());
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("one")));
    ASSERT_TRUE(outcomes.waitFor(1)) << log.texts().join('\n').toStdString();
    EXPECT_EQ(outcomes.all(), (QList<Outcome>{{QStringLiteral("one"), int(SmtpClientError::InconsistentStateError)}}));
}

// Deleting the client is safe at every moment of the session; the sanitizers see what it leaves behind.
class SmtpSessionDeletion : public testing::TestWithParam<const char *>
{
};

// The parameter is a piece of an info line that the client logs on reaching a stage. The test runs
// the session up to that line and then deletes the client with the mail normally still under way.
TEST_P(SmtpSessionDeletion, DeletingTheClientAtThisMomentLeavesNothingBehind)
{
    ScriptedSession session;
    ASSERT_TRUE(session.start({SmtpScript().startTlsSession().acceptedMail()}));
    SmtpClient *client = session.createClient();
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("one")));
    const QString moment = QString::fromLatin1(GetParam());
    ASSERT_TRUE(waitUntil([&] { return session.log().containsSubstring(QtInfoMsg, moment); }, 15000));
    session.destroyClient();
    QCoreApplication::processEvents();
    // processEvents leaves out objects marked with deleteLater, so their deletion is forced here;
    // otherwise they would live on past the test and look like leaks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The mail may have gone through just before the deletion, never after it.
    EXPECT_LE(session.outcomes().all().size(), 1);
}

// Listed in the order in which a session with STARTTLS logs them, from the first connection
// attempt to the finished login. A changed log text in the client makes the wait for that moment
// fail.
INSTANTIATE_TEST_SUITE_P(Moments, SmtpSessionDeletion,
                         testing::Values("Connecting to: ", "Connected to: ", "Sending STARTTLS command...",
                                         "Starting client encryption...", "Starting AUTH PLAIN...",
                                         "SMTP session ready.."));

} // namespace
