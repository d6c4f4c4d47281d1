/*
 * Drives the diagnostics requests through a running server as a logged-in administrator: health,
 * crash reports, simulated crashes, test pushes and test mails. DiagnosticsRequestHandlersTest
 * holds the server and that client, and the derived fixtures add what their requests act on, such
 * as report files, phone sessions or a mail server. Answers come through ask, or through sendFrame
 * when the test must do something before the answer can arrive. Crash reports, the response budget
 * and the logger belong to the whole process, so tests clear or restore them. The last suite sends
 * administrator requests as an ordinary user and as a client without login, and checks that
 * nothing changed.
 */
#include "CoreCrashReporter.h"
#include "Engine.h"
#include "ExecutionMonitor.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "PythonPeer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "SmtpTestScripts.h"
#include "TestCertificates.h"
#include "WaitUntil.h"
#include "application_logger/ApplicationLogger.h"
#include "health/TorvexServerHealthProbe.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "impl/handlers/diagnostics/SendTestEmailRequestHandler.h"
#include "messages/crash_reports/DeleteServerCrashReportsRequest.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"
#include "messages/diagnostics/ServerHealthRequest.h"
#include "messages/diagnostics/ServerHealthResponse.h"
#include "messages/diagnostics/SimulateServerCrashRequest.h"
#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"
#include "messages/options/PushNotificationOptionsRequest.h"
#include "messages/options/ServerSslOptionsRequest.h"
#include "messages/options/SetPushNotificationOptionsRequest.h"
#include "messages/options/SetServerSslOptionsRequest.h"
#include "messages/options/SetSmtpServerOptionsRequest.h"
#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"
#include "messages/options/SmtpServerOptionsRequest.h"
#include "messages/options/TestPushNotificationRequest.h"
#include "messages/options/UserSelfRegistrationOptionsRequest.h"
#include "messages/status_events/SendTestEmailRequest.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "misc/RandomValues.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

using namespace client_server_protocol;

using network_message_processor_impl::ResponseByteBudget;

namespace {

// The mail server is started with this pair and storeOptions stores the same pair, so a login
// succeeds unless a test stores another password.
constexpr const char *kTestMailUser = "mail-user-7a1";
constexpr const char *kTestMailPassword = "mail-Pa55-7a1";

// The answer to the request, skipping events; a response that this client cannot read (the crash simulation's,
// which clients never get) is given by the type of its frame alone.
ProcessingAnswer answerOf(TlsFrameClient &peer, const NetworkMessage &request)
{
    peer.sendFrame(request.toByteArray(false));
    // Ends when no further frame comes; the caller then gets a default ProcessingAnswer.
    while (const std::optional<QByteArray> bytes = peer.nextFrame()) {
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*bytes));
        if (!message) {
            ProcessingAnswer unreadable;
            // The type is the frame's first two bytes, low byte first: 2C 01 gives 300. A frame
            // shorter than that gives -1 instead of reading past its end.
            unreadable.type = bytes->size() >= 2 ? qFromLittleEndian<qint16>(bytes->constData()) : -1;
            return unreadable;
        }
        // A server error is an event and not a response, but it is how some refusals arrive, so it
        // ends the search too.
        if (message->isResponse() || message->type() == NetworkMessageType::ServerErrorEvent)
            return ProcessingAnswer::of(message);
    }
    return ProcessingAnswer();
}

TorvexServerFixture::Options recordingPushes()
{
    TorvexServerFixture::Options options;
    options.recordPushNotifications = true;
    return options;
}

class DiagnosticsRequestHandlersTest : public testing::Test
{
protected:
    DiagnosticsRequestHandlersTest()
        : m_fixture(recordingPushes())
    {
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use m_admin
        // without checking it again.
        ASSERT_TRUE(m_fixture.isValid());
        m_adminId = m_fixture.addUser(QStringLiteral("admin"), true);
        m_admin = m_fixture.connectAs(m_adminId);
        ASSERT_TRUE(m_admin.session);
    }

    std::unique_ptr<NetworkMessage> ask(const NetworkMessage &request)
    {
        return m_fixture.answerTo(*m_admin.peer, request);
    }

    RequestProcessingFixture m_fixture;
    qint64 m_adminId = 0;
    ProcessingClient m_admin;
};

TEST_F(DiagnosticsRequestHandlersTest, HealthComesFromTheProbesCacheWithTheUptimeAndCounts)
{
    // Connected without logging in, which is why two connections but just one user session are
    // expected below.
    ProcessingClient other = m_fixture.connect();
    ASSERT_TRUE(other.peer);
    m_fixture.clock().advance(250);
    const auto first = responseAs<ServerHealthResponse>(ask(ServerHealthRequest(1)));
    m_fixture.clock().advance(500);
    const auto second = responseAs<ServerHealthResponse>(ask(ServerHealthRequest(2)));
    ASSERT_TRUE(first && second);

    EXPECT_EQ(first->requestId(), 1);
    // The clock moved 500 ms between the two answers, and the health is still the same, while the
    // uptime further down follows the clock.
    EXPECT_EQ(first->torvexServerHealth(), second->torvexServerHealth());
    EXPECT_EQ(first->torvexServerHealth(), m_fixture.server().healthProbe()->health());
    EXPECT_EQ(first->torvexServerVersion(), QCoreApplication::applicationVersion());
    EXPECT_EQ(first->torvexServerMinProtocolVersion(), 21);
    EXPECT_EQ(first->torvexServerMaxProtocolVersion(), 21);
    // utcNow is read after the second advance, so 500 is taken off to get back to the moment of
    // the first request.
    EXPECT_EQ(first->torvexServerUptimeInMillis(),
              m_fixture.clock().utcNow() - 500 - m_fixture.server().startTimestampInMillis());
    EXPECT_EQ(second->torvexServerUptimeInMillis() - first->torvexServerUptimeInMillis(), 500);
    EXPECT_EQ(first->numberOfTcpConnections(), 2);
    EXPECT_EQ(first->numberOfUserSessions(), 1);
}

// The logger's crash reports of this test program, which Qt's test locations keep apart from real ones.
class CrashReportsTest : public DiagnosticsRequestHandlersTest
{
protected:
    void SetUp() override
    {
        // The base builds the server and the client first. Reports left by an earlier run are then
        // removed, because the tests compare complete lists.
        DiagnosticsRequestHandlersTest::SetUp();
        ApplicationLogger::instance()->removeAllCrashReports();
    }

    void TearDown() override { ApplicationLogger::instance()->removeAllCrashReports(); }

    // Report files 0 (oldest) to count - 1, a minute apart.
    QStringList writeReports(int count)
    {
        const QDir directory = ApplicationLogger::instance()->crashReportsDirectory();
        QStringList paths;
        for (int index = 0; index < count; ++index) {
            // Named as the logger names its reports, which is what its deletion looks for.
            QFile file(directory.filePath(QStringLiteral("crash-17-12-2026-10-00-%1.log").arg(index, 2, 10, QChar('0'))));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("report %1\r\nline ü").arg(index).toUtf8());
            // Written out first, so that closing does not touch the time again.
            file.flush();
            // The modification time sets the order: report 0 is 3600 seconds old, report 4 is
            // 3360, report 49 is 660. With fewer than 60 reports each one lies in the past, so a
            // file written afterwards is the newest.
            EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 + 60 * index),
                                         QFileDevice::FileModificationTime));
            file.close();
            paths.append(QFileInfo(file).absoluteFilePath());
        }
        return paths;
    }

    QStringList reports(qint32 limit)
    {
        const auto response = responseAs<ServerCrashReportsResponse>(ask(ServerCrashReportsRequest(7, limit)));
        // "-" marks a missing answer, which an empty list could not be told from.
        return response ? response->crashReports() : QStringList{QStringLiteral("-")};
    }
};

// The form in which the server sends a report: a line with the absolute path, an empty line, then
// the content.
QString reportText(const QString &path, int index)
{
    return "File: " + path + "\r\n\r\n" + QStringLiteral("report %1\r\nline ü").arg(index);
}

TEST_F(CrashReportsTest, NewestComeFirstUpToTheLimit)
{
    const QStringList paths = writeReports(5);

    EXPECT_EQ(reports(2), (QStringList{reportText(paths[4], 4), reportText(paths[3], 3)}));
    EXPECT_EQ(reports(10), (QStringList{reportText(paths[4], 4), reportText(paths[3], 3), reportText(paths[2], 2),
                                        reportText(paths[1], 1), reportText(paths[0], 0)}));
    // A limit of zero or below means no reports, not an unlimited number.
    EXPECT_EQ(reports(0), QStringList());
    EXPECT_EQ(reports(-1), QStringList());
}

TEST_F(CrashReportsTest, TheAnswerKeepsWithinTheBudgetAndNamesWhatItLeftOut)
{
    const QStringList paths = writeReports(50);
    // The newest report, larger than any frame.
    QFile huge(ApplicationLogger::instance()->crashReportsDirectory().filePath(
        QStringLiteral("crash-17-12-2026-10-00-99.log")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 11 MiB are 11534336 bytes, above both budgets of the rows, so this report is left out
    // although it is the newest. The smaller ones behind it must still be sent.
    huge.write(QByteArray(11 * 1024 * 1024, 'x'));
    huge.close();
    // Newest first, in the order of the answer, so that first(3) gives reports 49, 48 and 47.
    QStringList smallOnes;
    for (int index = 49; index >= 0; --index)
        smallOnes.append(reportText(paths[index], index));

    struct Row
    {
        const char *name;
        qint64 budget;
        QStringList expected;
        const char *warning;
    };
    // Counted in UTF-8 bytes, where the ü takes two. The three newest reports have the same size,
    // because their names and numbers have equally many digits. A budget for three leaves out 48
    // of the 51 files: the huge one and 47 small ones.
    const qint64 smallSize = reportText(paths[49], 49).toUtf8().size();
    const Row rows[] = {
        {"the frame's budget", ResponseByteBudget::bytes(), smallOnes,
         "ServerCrashReports left 1 crash reports out: they pass the response budget of 7549747 bytes"},
        // Room for three small ones with their item overhead.
        {"a budget of three", 3 * (smallSize + 16), smallOnes.first(3),
         "ServerCrashReports left 48 crash reports out: they pass the response budget of %1 bytes"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The budget is shared by the whole process. It is put back right after the request, so
        // later rows and tests start from the default again.
        const qint64 defaultBudget = ResponseByteBudget::bytes();
        ResponseByteBudget::setBytes(row.budget);
        LogCapture log;
        // The limit of 100 is above the 51 files, so only the budget can shorten the answer.
        const QStringList answered = reports(100);
        ResponseByteBudget::setBytes(defaultBudget);
        EXPECT_EQ(answered, row.expected);
        // A loaded machine may add the slow-request line of the timing; it says nothing of what was left out.
        EXPECT_EQ(log.texts(QtWarningMsg).filter(QStringLiteral("crash reports out")),
                  QStringList{QString::fromLatin1(row.warning).arg(row.budget)});
    }
}

// Reports travel in UTF-8 as the files hold them; what is not plain UTF-8 travels as its decoded text.
TEST_F(CrashReportsTest, ContentThatIsNotPlainUtf8TravelsAsItsText)
{
    // A lone FF byte becomes the replacement character, a leading byte order mark is dropped, and
    // an empty file still yields its header. The long case ends in a two-byte character after
    // 40000 plain ones. The literals are split because a hex escape would take the following b or
    // a as further digits.
    const struct
    {
        QByteArray content;
        QString text;
    } cases[] = {
        {"a\xff" "b", QStringLiteral("a\ufffdb")},
        {"\xef\xbb\xbf" "after the mark", QStringLiteral("after the mark")},
        {QByteArray(), QString()},
        {QByteArray(40000, 'r') + "\xc3\xbc", QString(40000, u'r') + QStringLiteral("\u00fc")},
    };
    const QString path =
        ApplicationLogger::instance()->crashReportsDirectory().filePath(QStringLiteral("crash-17-12-2026-10-00-00.log"));
    for (const auto &row : cases) {
        QFile file(path);
        // The cases share one path, so Truncate is needed to keep the rest of a longer earlier
        // content out of the next case.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.content);
        file.close();
        EXPECT_EQ(reports(1), QStringList{"File: " + QFileInfo(path).absoluteFilePath() + "\r\n\r\n" + row.text})
            << row.content.left(16).toHex().toStdString();
    }
}

TEST_F(CrashReportsTest, DeletionRemovesEveryReport)
{
    writeReports(3);
    EXPECT_EQ(ProcessingAnswer::of(ask(DeleteServerCrashReportsRequest(4))),
              (ProcessingAnswer{int(NetworkMessageType::DeleteServerCrashReportsResponse), QString(), 4}));
    // Checks the files themselves, and the request below then checks that the server reports none
    // either.
    EXPECT_TRUE(ApplicationLogger::instance()->crashReports().isEmpty());
    EXPECT_EQ(reports(10), QStringList());
}

TEST_F(CrashReportsTest, UnknownCrashTypeDoesNothingAndAnswers)
{
    // Types 0 and 1 crash a thread; 2 and -1 lie just outside that range. The response cannot be
    // read by this client, so only its type is compared, which is why answerOf is used here
    // instead of ask.
    EXPECT_EQ(answerOf(*m_admin.peer, SimulateServerCrashRequest(5, 2)).type,
              int(NetworkMessageType::SimulateServerCrashResponse));
    EXPECT_EQ(answerOf(*m_admin.peer, SimulateServerCrashRequest(6, -1)).type,
              int(NetworkMessageType::SimulateServerCrashResponse));
    EXPECT_TRUE(ApplicationLogger::instance()->crashReports().isEmpty());
}

// In the death-test child: an administrator's request crashes a thread under the server's monitor.
void crashTheServerByRequest(qint8 crashThreadType)
{
    // The crash is intended, so the child is kept from leaving a core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    ApplicationLogger::instance();
    // Set before execute, so that the handler is in place when the crash comes.
    ExecutionMonitor::setCrashReportHandler(&CoreCrashReporter::onCrashReport);
    ExecutionMonitor::execute([crashThreadType] {
        RequestProcessingFixture fixture;
        ProcessingClient admin = fixture.connectAs(fixture.addUser(QStringLiteral("admin"), true));
        // Returning leads to the exit code below, so a failed connection fails the test and does
        // not pass for a crash.
        if (!admin.peer)
            return;
        admin.peer->sendFrame(SimulateServerCrashRequest(1, crashThreadType).toByteArray(false));
        // The crash ends the process while the main thread waits for the answer and whatever follows; a worker
        // thread's crash may come only after the answer, so the process stays until it does.
        while (RequestProcessingFixture::nextMessage(*admin.peer)) {
        }
        // The condition is never true, so this waits the full 30 seconds unless the crash ends the
        // process first.
        static_cast<void>(waitUntil([] { return false; }, 30000));
    });
    // Reached only when no crash came. Ending with a code is not being killed by SIGSEGV, so the
    // parent's expectation fails; _Exit also skips exit handlers and static destructors.
    std::_Exit(3);
}

class SimulateServerCrashDeathTest : public testing::TestWithParam<int>
{
};

TEST_P(SimulateServerCrashDeathTest, CrashWritesAReportOfTheThread)
{
    // In this style the child starts the test program anew and runs this test up to EXPECT_EXIT,
    // rather than going on from a fork of a process that may have threads. The removal below
    // therefore runs in the child as well, before its crash.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ApplicationLogger::instance()->removeAllCrashReports();
    // The child dies, but the report it wrote stays on disk, where the parent reads it afterwards.
    EXPECT_EXIT(crashTheServerByRequest(qint8(GetParam())), testing::KilledBySignal(SIGSEGV), "");

    const QFileInfoList files = ApplicationLogger::instance()->crashReports();
    // Has to be fatal, since constFirst below needs a list that is not empty.
    ASSERT_EQ(files.size(), 1);
    QFile file(files.constFirst().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray report = file.readAll();
    EXPECT_TRUE(report.contains(GetParam() == 0 ? "Thread: Main Thread"
                                                : "Thread: ExecutionMonitorCrashSimulatorWorkerThread"))
        << report.toStdString();
    file.close();
    // This suite has no TearDown that clears the reports, so the test removes its own.
    ApplicationLogger::instance()->removeAllCrashReports();
}

// 0 crashes the main thread and 1 a worker thread, as the thread names expected in the report
// show.
INSTANTIATE_TEST_SUITE_P(ThreadTypes, SimulateServerCrashDeathTest, testing::Values(0, 1));

class TestPushNotificationTest : public DiagnosticsRequestHandlersTest
{
protected:
    // A session of the user on a phone with that device token (none for an empty one), bound to a new client.
    ProcessingClient phone(qint64 userId, const QString &deviceToken)
    {
        // The session is created directly in the pool, and the client is then bound to it by its
        // id. The client type, the token and "key" turn up again in the text that testPush
        // expects.
        UserSession *const session = m_fixture.userSessionPool().createUserSession(
            userId, randomBytes(32), ClientType::iOS, deviceToken, QString(), "key", true);
        ProcessingClient client = m_fixture.connect();
        // Not fatal, as ASSERT cannot be used in a function that returns a value; the test checks
        // the client's session itself.
        EXPECT_EQ(m_fixture.initConnection(client, session->userSessionId()), 0);
        return client;
    }

    QStringList pushesOf(qint32 target)
    {
        RecordingPushNotificationSender *const recorder = m_fixture.serverFixture().recordedPushNotifications();
        // Earlier pushes stay recorded, so only those after this position belong to the request.
        const qsizetype before = recorder->records().size();
        // The answer carries no error text even when there was no device to send to, so the
        // recorded pushes alone tell the cases apart.
        EXPECT_EQ(ProcessingAnswer::of(ask(TestPushNotificationRequest(9, target))),
                  (ProcessingAnswer{int(NetworkMessageType::TestPushNotificationResponse), QString(), 9}));
        QStringList pushes = recorder->records().mid(before);
        // Sorted so that the comparison does not depend on the order of sending; "tok-other" comes
        // before "tok-own".
        pushes.sort();
        return pushes;
    }
};

// The recorder's text for one test push, its fields divided by bars. Only the token and the server
// id vary between the tests.
QString testPush(const QString &token, const QByteArray &serverId)
{
    return "send iOS|Test Notification|This is test push notification|" + token + "|0|"
           + QString::fromUtf8(serverId) + "|-1|-1|-1|1|key";
}

TEST_F(TestPushNotificationTest, GoesToTheSendersDevicesOrEveryDeviceAndSkipsSessionsWithoutToken)
{
    const qint64 otherId = m_fixture.addUser(QStringLiteral("other"));
    ProcessingClient own = phone(m_adminId, QStringLiteral("tok-own"));
    // Belongs to the sender too, but has no token, so it must add no push to the expected lists.
    ProcessingClient ownWithoutToken = phone(m_adminId, QString());
    ProcessingClient others = phone(otherId, QStringLiteral("tok-other"));
    ASSERT_TRUE(own.session && ownWithoutToken.session && others.session);
    const QByteArray serverId = m_fixture.engine().serverPropertyEngine()->serverId();

    EXPECT_EQ(pushesOf(TestPushNotificationRequest::SenderOnly), QStringList{testPush("tok-own", serverId)});
    EXPECT_EQ(pushesOf(TestPushNotificationRequest::AllUsers),
              (QStringList{testPush("tok-other", serverId), testPush("tok-own", serverId)}));
    // A value that is not SenderOnly reaches the same devices as AllUsers, even when it is an
    // arbitrary number.
    EXPECT_EQ(pushesOf(77), (QStringList{testPush("tok-other", serverId), testPush("tok-own", serverId)}));
}

TEST_F(TestPushNotificationTest, NoDeviceTokenSendsNothing)
{
    // The only session is the administrator's from SetUp, which has no device token.
    EXPECT_EQ(pushesOf(TestPushNotificationRequest::SenderOnly), QStringList());
    EXPECT_EQ(pushesOf(TestPushNotificationRequest::AllUsers), QStringList());
}

// The test mail through a real SMTP server (aiosmtpd), in the mode the stored options choose.
class SendTestEmailTest : public DiagnosticsRequestHandlersTest
{
protected:
    bool startMailServer(const char *mode)
    {
        // The mode has to match the useSmtps flag given to storeOptions: "smtps" with true,
        // "starttls" with false. Without usable certificates or a mail directory the server is not
        // started, and the caller's ASSERT stops the test.
        const TestCertificates &certificates = TestCertificates::instance();
        return certificates.isValid() && m_mails.isValid()
               && m_mailServer.start(SmtpTestScripts::aiosmtpdServerPath(),
                                     {QString::fromLatin1(mode), certificates.trustedCertificatePath(),
                                      certificates.trustedKeyPath(), QString::fromLatin1(kTestMailUser),
                                      QString::fromLatin1(kTestMailPassword), m_mails.path()});
    }

    void storeOptions(quint16 port, const QString &senderName, bool useSmtps)
    {
        // Written straight into the property engine, so these tests do not depend on the request
        // that sets the options.
        m_fixture.engine().serverPropertyEngine()->setSmtpServerOptions(
            SmtpServerOptions(QStringLiteral("127.0.0.1"), port, QString::fromLatin1(kTestMailUser),
                              QString::fromLatin1(kTestMailPassword), QStringLiteral("server@example.org"), senderName,
                              useSmtps, false));
    }

    // The answer's error text; "-" when none came.
    QString sendTestMail(const QString &recipient)
    {
        const auto response = responseAs<SendTestEmailResponse>(ask(SendTestEmailRequest(11, recipient)));
        // An empty text means the mail was sent, so a missing answer needs a text of its own.
        return response ? response->errorText() : QStringLiteral("-");
    }

    QJsonObject deliveredMail()
    {
        const auto isMail = [](const QJsonObject &report) { return report.contains(QStringLiteral("mail")); };
        // The server reports other things besides mails, so this waits for a report that has a
        // "mail" entry. Without one the result is an empty object, whose fields read as empty
        // strings.
        if (!m_mailServer.waitForReport(isMail))
            return {};
        for (const QJsonObject &report : m_mailServer.reports()) {
            if (isMail(report))
                return SmtpTestScripts::parseMail(report.value(QStringLiteral("mail")).toString());
        }
        return {};
    }

    // Declared before the mail server, and so destroyed after it: the directory outlives the
    // process that was given its path.
    QTemporaryDir m_mails;
    PythonPeer m_mailServer;
};

TEST_F(SendTestEmailTest, StartTlsDeliversTheMailWithAnEmptySenderNameKept)
{
    ASSERT_TRUE(startMailServer("starttls")) << m_mailServer.standardError().toStdString();
    storeOptions(m_mailServer.port(), QString(), false);

    EXPECT_EQ(sendTestMail(QStringLiteral("admin@example.org")), QString());

    const QJsonObject mail = deliveredMail();
    // This also proves that a mail came at all. The empty sender name checked below would match an
    // empty object just as well.
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), QStringLiteral("Test Email from Torvex server"));
    EXPECT_EQ(mail.value(QStringLiteral("body")).toString().trimmed(),
              QStringLiteral("If you receive this message, it means that SMTP for Torvex server settings are correct."));
    // The name stays empty and is not filled in with the address.
    EXPECT_EQ(SmtpTestScripts::firstName(mail, "from"), QString());
    EXPECT_EQ(SmtpTestScripts::firstName(mail, "to"), QStringLiteral("admin@example.org"));
}

TEST_F(SendTestEmailTest, SmtpsIsUsedWhenTheOptionsAskForIt)
{
    ASSERT_TRUE(startMailServer("smtps")) << m_mailServer.standardError().toStdString();
    storeOptions(m_mailServer.port(), QStringLiteral("Torvex"), true);

    EXPECT_EQ(sendTestMail(QStringLiteral("admin@example.org")), QString());
    EXPECT_EQ(SmtpTestScripts::firstName(deliveredMail(), "from"), QStringLiteral("Torvex"));
}

TEST_F(SendTestEmailTest, AWrongPasswordIsAnAuthenticationFailure)
{
    ASSERT_TRUE(startMailServer("starttls")) << m_mailServer.standardError().toStdString();
    // Stored by hand because storeOptions takes the matching password; only the password differs
    // from a working setup.
    m_fixture.engine().serverPropertyEngine()->setSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("127.0.0.1"), m_mailServer.port(), QString::fromLatin1(kTestMailUser),
                          QStringLiteral("wrong"), QStringLiteral("server@example.org"), QString(), false, false));
    EXPECT_EQ(sendTestMail(QStringLiteral("admin@example.org")), QStringLiteral("Authentication to SMTP server failed"));
}

TEST_F(SendTestEmailTest, AnAddressTheClientRefusesIsAnsweredAtOnce)
{
    // No mail server is started here. The recipient is refused before a connection matters, so the
    // port plays no part in the answer.
    storeOptions(9, QString(), false);
    // A line break inside the address would end the SMTP command and begin another one, so the
    // client must refuse it, as it does the empty address below.
    EXPECT_EQ(sendTestMail(QStringLiteral("admin@example.org\r\nRCPT TO: <x@example.org>")),
              QStringLiteral("SmtpClient::send failed"));
    EXPECT_EQ(sendTestMail(QString()), QStringLiteral("SmtpClient::send failed"));
}

TEST_F(SendTestEmailTest, ASilentServerIsAConnectionFailureAfterAMinute)
{
    // Accepts connections but sends no greeting, so the client waits until its timeout.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    storeOptions(silent.serverPort(), QString(), false);
    LogCapture log;

    // Sent without waiting for the answer, because that comes only after the test has moved the
    // clock.
    m_admin.peer->sendFrame(SendTestEmailRequest(12, QStringLiteral("admin@example.org")).toByteArray(false));
    // The clock may move only once the client has connected and is waiting for the greeting.
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }, 20000));
    // A green timer fires within half its 50 ms tick of its due time.
    EXPECT_TRUE(m_fixture.tickQuietly(*m_admin.peer,
                                      network_message_processor_impl::SendTestEmailRequestHandler::TimeoutMillis - 30));
    // The step before stopped 30 ms short of the timeout and expected silence; these 30 ms reach
    // it.
    m_fixture.clock().tickAt(m_fixture.clock().offset() + 30);

    const auto response = responseAs<SendTestEmailResponse>(RequestProcessingFixture::nextResponse(*m_admin.peer));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 12);
    EXPECT_EQ(response->errorText(), QStringLiteral("Connection to SMTP server failed"));
    // The user's answer names no server, so the log has to say which host and port failed.
    EXPECT_TRUE(log.texts(QtWarningMsg).join('\n').contains("127.0.0.1:" + QString::number(silent.serverPort())))
        << log.texts().join('\n').toStdString();
}

// A mail server on the test's thread that takes any mail in plain text and keeps the commands it was sent: once
// the event loop has turned, it has read whatever the client wrote.
class SameThreadMailServer
{
public:
    SameThreadMailServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *const socket = m_server.nextPendingConnection();
            // In SMTP the server speaks first, and the client sends nothing until it has this
            // greeting.
            socket->write("220 ready\r\n");
            QObject::connect(socket, &QIODevice::readyRead, [this, socket] {
                // One readyRead may bring several lines or part of one. The loop takes the
                // complete lines and leaves an unfinished one in the socket's buffer.
                while (socket->canReadLine())
                    answer(*socket, socket->readLine().trimmed());
            });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    // Compares the beginning only, as commands carry arguments: "AUTH" also finds a line such as
    // "AUTH PLAIN" with its credentials.
    bool hasCommand(const QByteArray &start) const
    {
        return std::any_of(m_commands.cbegin(), m_commands.cend(),
                           [&](const QByteArray &command) { return command.startsWith(start); });
    }

private:
    void answer(QTcpSocket &socket, const QByteArray &line)
    {
        // After DATA, lines are content until one holds just a dot. They are not recorded, so text
        // in a mail cannot pass for a command in hasCommand. The dot clears the flag and gets the
        // 250 reply; the lines before it get none.
        if (m_isInData) {
            m_isInData = line != ".";
            if (!m_isInData)
                socket.write("250 queued\r\n");
            return;
        }
        m_commands.append(line);
        // "250-" announces a further line and "250 " ends the reply. STARTTLS is not offered, so
        // the dialogue stays in plain text.
        if (line.startsWith("EHLO"))
            socket.write("250-test\r\n250 AUTH PLAIN\r\n");
        else if (line.startsWith("AUTH"))
            socket.write("235 accepted\r\n");
        else if (line == "DATA") {
            m_isInData = true;
            socket.write("354 go on\r\n");
        } else
            socket.write(line == "QUIT" ? "221 bye\r\n" : "250 ok\r\n");
    }

    QTcpServer m_server;
    QList<QByteArray> m_commands;
    // One flag for the whole server and not one per connection, so it suits a single mail dialogue
    // at a time.
    bool m_isInData = false;
};

TEST_F(DiagnosticsRequestHandlersTest, MailOfATurnWhoseWritesWaitForTheirCommitIsQueuedOnlyOnceTheyAreStored)
{
    SameThreadMailServer mailServer;
    TemporaryEngine::finishTurn();
    // Commits are paused before the options are written, so that this write is still waiting when
    // the request for the mail arrives.
    m_fixture.serverFixture().setCommitPaused(true);
    m_fixture.engine().serverPropertyEngine()->setSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("127.0.0.1"), mailServer.port(), QStringLiteral("user"),
                          QStringLiteral("secret"), QStringLiteral("server@example.org"), QString(), false, true));

    // ask would wait here for an answer that cannot come before the commit.
    m_admin.peer->sendFrame(SendTestEmailRequest(13, QStringLiteral("admin@example.org")).toByteArray(false));
    // The client logs in on its own, whether or not a mail waits.
    ASSERT_TRUE(waitUntil([&] { return mailServer.hasCommand("AUTH"); }, 60000));
    // Turns the event loop often enough for a mail that was queued too early to show. Client and
    // server share this thread, so a missing MAIL FROM means that it was not sent.
    for (int turn = 0; turn < 50; ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(mailServer.hasCommand("MAIL FROM"));

    // Lets the waiting write finish; only then may the mail go out and the answer follow.
    m_fixture.serverFixture().setCommitPaused(false);
    const auto response = responseAs<SendTestEmailResponse>(RequestProcessingFixture::nextResponse(*m_admin.peer));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->errorText(), QString());
    EXPECT_TRUE(mailServer.hasCommand("MAIL FROM"));
}

// Every request of this file and of the option handlers is an administrator's: others get the checker's denial,
// a client that has not logged in the login demand, and nothing changes.
struct AdminRequestRow
{
    const char *name;
    // A factory and not a finished message: the row can be copied, and each test builds a request
    // of its own when it runs.
    std::function<std::unique_ptr<NetworkMessage>()> request;
};

// GoogleTest finds this by its name and prints the row's name in messages instead of the bytes of
// the struct.
void PrintTo(const AdminRequestRow &row, std::ostream *os)
{
    *os << row.name;
}

template<class Request, class... Args>
std::function<std::unique_ptr<NetworkMessage>()> make(Args... args)
{
    // Captures by copy, since the lambda runs long after make has returned and its parameters are
    // gone.
    return [=] { return std::unique_ptr<NetworkMessage>(new Request(args...)); };
}

// A new administrator request needs a row here to be covered by the denial test. The crash row
// asks for type 0, the main thread, so a missing denial would end the test program itself.
const AdminRequestRow kAdminRequestRows[] = {
    {"ServerHealth", make<ServerHealthRequest>(1)},
    {"SimulateServerCrash", make<SimulateServerCrashRequest>(1, qint8(0))},
    {"ServerCrashReports", make<ServerCrashReportsRequest>(1, 10)},
    {"DeleteServerCrashReports", make<DeleteServerCrashReportsRequest>(1)},
    {"DirectoryServerOptions", make<DirectoryServerOptionsRequest>(1)},
    {"SetDirectoryServerOptions",
     make<SetDirectoryServerOptionsRequest>(1, DirectoryServerOptions::defaults(), true)},
    {"ServerSslOptions", make<ServerSslOptionsRequest>(1)},
    {"SetServerSslOptions", make<SetServerSslOptionsRequest>(1, ServerSslOptions::defaults(), true)},
    {"PushNotificationOptions", make<PushNotificationOptionsRequest>(1)},
    {"SetPushNotificationOptions", make<SetPushNotificationOptionsRequest>(1, PushNotificationOptions(true))},
    {"TestPushNotification", make<TestPushNotificationRequest>(1, PushNotificationTarget(1))},
    {"SmtpServerOptions", make<SmtpServerOptionsRequest>(1)},
    {"SetSmtpServerOptions", make<SetSmtpServerOptionsRequest>(1, SmtpServerOptions::defaults())},
    {"SendTestEmail", make<SendTestEmailRequest>(1, QStringLiteral("a@example.org"))},
    {"UserSelfRegistrationOptions", make<UserSelfRegistrationOptionsRequest>(1)},
    {"SetUserSelfRegistrationOptions",
     make<SetUserSelfRegistrationOptionsRequest>(1, UserSelfRegistrationOptions(true, true))},
};

class AdminRequestDenialTest : public testing::TestWithParam<AdminRequestRow>
{
protected:
    RequestProcessingFixture m_fixture{recordingPushes()};
};

TEST_P(AdminRequestDenialTest, OthersAreRefusedAndNothingChanges)
{
    ASSERT_TRUE(m_fixture.isValid());
    ApplicationLogger::instance()->removeAllCrashReports();
    const qint64 userId = m_fixture.addUser(QStringLiteral("user"));
    // The session has a device token, so that a push sent despite the denial would have a device
    // to go to and be recorded.
    UserSession *const session = m_fixture.userSessionPool().createUserSession(
        userId, randomBytes(32), ClientType::iOS, QStringLiteral("tok"), QString(), "key", true);
    ProcessingClient user = m_fixture.connect();
    ASSERT_EQ(m_fixture.initConnection(user, session->userSessionId()), 0);
    // Clears what the login brought, so that the frames read later belong to the requests under
    // test.
    m_fixture.drain(*user.peer);
    ProcessingClient stranger = m_fixture.connect();
    ASSERT_TRUE(stranger.peer);
    // Taken after both clients have connected, so that their sessions and connections do not count
    // as a change.
    const QString before = m_fixture.snapshot();
    const std::unique_ptr<NetworkMessage> request = GetParam().request();

    // A response without an error item cannot carry the denial: a server error does.
    const ProcessingAnswer denial = answerOf(*user.peer, *request);
    // A response type is its request's type plus one, so the denial may come in the request's own
    // response or as a server error.
    EXPECT_TRUE(denial.type == request->type().value() + 1 || denial.type == int(NetworkMessageType::ServerErrorEvent))
        << denial;
    // The crash response cannot be read by this client, so answerOf returns its type without a
    // text, and there is no denial to compare.
    if (denial.type != int(NetworkMessageType::SimulateServerCrashResponse))
        EXPECT_TRUE(denial.text.startsWith(QStringLiteral("Permission denied"))) << denial;
    const ProcessingAnswer demand = ProcessingAnswer::of(m_fixture.request(*stranger.peer, *request));
    // Without a login the demand comes as a server error for each of the rows, whatever response
    // type the request has.
    EXPECT_EQ(demand.type, int(NetworkMessageType::ServerErrorEvent));
    EXPECT_TRUE(demand.text.startsWith(QStringLiteral("You need to login first to perform this action: "))) << demand;

    // The ping's answer must be the next thing the user receives, which shows that no late result
    // of the refused request comes before it. The snapshot is compared only after that.
    EXPECT_TRUE(m_fixture.answersPingFirst(*user.peer));
    EXPECT_EQ(m_fixture.snapshot(), before);
    EXPECT_TRUE(m_fixture.serverFixture().recordedPushNotifications()->records().isEmpty());
}

// rowName turns the row's name into the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, AdminRequestDenialTest, testing::ValuesIn(kAdminRequestRows),
                         rowName<AdminRequestRow>);

} // namespace
