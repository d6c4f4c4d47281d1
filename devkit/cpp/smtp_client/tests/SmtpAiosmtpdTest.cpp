/*
 * Sends mails with the real client to an aiosmtpd server and compares both ends: the outcomes the
 * client reports and the mails and logins the server reports. A test starts the server in one
 * mode, then creates the client, sends, waits for the outcomes and reads the server's reports. The
 * order matters because the client needs the port of the running server. The fixture owns the
 * server, client, outcome recorder and log capture. A derived fixture repeats a delivery under
 * other time zones.
 */
#include "ClientOutcomes.h"
#include "PythonPeer.h"
#include "QtPrinters.h"
#include "SmtpClient.h"
#include "SmtpTestScripts.h"
#include "TestCertificates.h"
#include "WaitUntil.h"

#include "LogCapture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using Outcome = ClientOutcomes::Outcome;

constexpr const char *kUser = "aio-user-51d2";
constexpr const char *kPassword = "aio-Pa55word";
// Handed to the server at start as the recipient to refuse; the tests address it to provoke a 550
// reply.
constexpr const char *kRejected = "nobody@example.org";

// A real SMTP server (aiosmtpd) in one of its modes, and clients of it.
class AiosmtpdFixture : public testing::Test
{
protected:
    // Returns false without starting anything if the certificates or the temporary directory could
    // not be made. The arguments are positional, so their order has to match what the server
    // script reads.
    bool startServer(const char *mode)
    {
        const TestCertificates &certificates = TestCertificates::instance();
        return certificates.isValid() && m_directory.isValid()
                && m_server.start(SmtpTestScripts::aiosmtpdServerPath(),
                                  {QString::fromLatin1(mode), certificates.trustedCertificatePath(),
                                   certificates.trustedKeyPath(), QString::fromLatin1(kUser),
                                   QString::fromLatin1(kPassword), m_directory.path(), QString::fromLatin1(kRejected)});
    }

    // Call it after startServer(), since the port is read here. The fixture keeps ownership, so
    // the returned pointer must not be deleted. The outcome recorder is attached before the client
    // is handed out, and thus before the test can send.
    SmtpClient *createClient(SmtpClientConfig::Protocol protocol = SmtpClientConfig::Smtp,
                             const QString &password = QString::fromLatin1(kPassword))
    {
        SmtpClientTimeouts timeouts;
        // A short reconnect delay keeps a test from waiting long when the client has to connect
        // again.
        timeouts.m_reconnectMillis = 20;
        m_client.reset(SmtpClient::create(SmtpClientConfig(protocol, QStringLiteral("127.0.0.1"), m_server.port(),
                                                           QString::fromLatin1(kUser), password, false),
                                          QString(), nullptr, timeouts));
        m_outcomes = std::make_unique<ClientOutcomes>(m_client.get());
        return m_client.get();
    }

    // The delivered mails in order, parsed.
    QList<QJsonObject> deliveredMails(int expected)
    {
        // Login reports arrive in the same list, so mails are picked out by their key.
        const auto isMail = [](const QJsonObject &report) { return report.contains(QStringLiteral("mail")); };
        (void)waitUntil([&] {
            // The wait result is dropped on purpose: if too few mails arrive, the list comes back
            // short and the size check in the test fails. More mails than expected are returned as
            // well, so a surplus one also shows up there.
            const QList<QJsonObject> reports = m_server.reports();
            return std::count_if(reports.cbegin(), reports.cend(), isMail) >= expected;
        }, 10000);
        QList<QJsonObject> mails;
        for (const QJsonObject &report : m_server.reports()) {
            if (isMail(report))
                mails.append(SmtpTestScripts::parseMail(report.value(QStringLiteral("mail")).toString()));
        }
        return mails;
    }

    // Reads what has been reported so far without waiting, so it belongs after the wait for the
    // outcome. It returns one entry per login report, so comparing with a list of one also shows
    // that there was no second login.
    QStringList authMechanisms()
    {
        QStringList mechanisms;
        for (const QJsonObject &report : m_server.reports()) {
            if (report.contains(QStringLiteral("auth")))
                mechanisms.append(report.value(QStringLiteral("auth")).toString());
        }
        return mechanisms;
    }

    void expectNoCredentialsLogged() const
    {
        for (const QString &text : m_log.texts()) {
            // AUTH LOGIN sends user name and password in base64, each on its own line, so a logged
            // protocol line would reveal them in that form.
            for (const QByteArray &secret : {QByteArray(kUser), QByteArray(kPassword), QByteArray(kUser).toBase64(),
                                             QByteArray(kPassword).toBase64()})
                EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << text.toStdString();
        }
    }

    // Members are destroyed from the last to the first: the recorder goes before the client it was
    // built on, the client before the server, and the directory after the server that was given
    // its path. The log capture outlives them all and also sees messages from their shutdown.
    LogCapture m_log;
    QTemporaryDir m_directory;
    PythonPeer m_server;
    std::unique_ptr<SmtpClient> m_client;
    std::unique_ptr<ClientOutcomes> m_outcomes;
};

TEST_F(AiosmtpdFixture, StartTlsAndPlainDeliverAMailThatReadsBackField)
{
    ASSERT_TRUE(startServer("starttls")) << m_server.standardError().toStdString();
    SmtpClient *client = createClient();
    // Names and subject are not ASCII, so they read back correctly only if the encoded words are
    // right. The body has a lone period and a line that already starts with two, which must arrive
    // with neither more nor fewer periods.
    MailMessage message(MailAddress(QStringLiteral("from@example.org"), QStringLiteral("Jörg Öster")),
                        {MailAddress(QStringLiteral("a@example.org"), QStringLiteral("Ана")),
                         MailAddress(QStringLiteral("b@example.org"), QString())},
                        QStringLiteral("Prüfung ✓"), QStringLiteral("first\n.\n..two\nlast"), MailMessage::PlainText);
    // Seven bytes repeated 300 times give 2100 bytes. They contain CR LF, period, CR LF, which
    // would end the mail early if the attachment went out unencoded.
    const QByteArray binary = QByteArray("\x00\xff\r\n.\r\n", 7).repeated(300);
    message.addAttachment(MailAttachment(binary, QStringLiteral("daten ü.bin"), QString()));
    message.addAttachment(MailAttachment(QByteArray("<p>x</p>"), QStringLiteral("page.html"), QStringLiteral("text/html")));
    // Whole seconds, like the Date header, so a mail sent within the same second still passes the
    // lower bound.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(client->send(message, QStringLiteral("m1")));
    ASSERT_TRUE(m_outcomes->waitFor(1)) << m_log.texts().join('\n').toStdString();
    EXPECT_EQ(m_outcomes->all(), (QList<Outcome>{{QStringLiteral("m1"), int(SmtpClientError::NoError)}}));
    EXPECT_EQ(authMechanisms(), QStringList{QStringLiteral("PLAIN")});

    const QList<QJsonObject> mails = deliveredMails(1);
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject mail = mails.first();
    EXPECT_EQ(mail.value(QStringLiteral("defects")).toInt(), 0);
    EXPECT_EQ(mail.value(QStringLiteral("from")).toArray().first().toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Jörg Öster"));
    const QJsonArray to = mail.value(QStringLiteral("to")).toArray();
    ASSERT_EQ(to.size(), 2);
    EXPECT_EQ(to.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Ана"));
    EXPECT_EQ(to.at(1).toObject().value(QStringLiteral("address")).toString(), QStringLiteral("b@example.org"));
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), QStringLiteral("Prüfung ✓"));
    EXPECT_EQ(mail.value(QStringLiteral("content_type")).toString(), QStringLiteral("multipart/mixed"));
    // Line ends come back as CR LF, the doubled periods are undone by the server, and the line end
    // before the next boundary is not part of the body.
    EXPECT_EQ(mail.value(QStringLiteral("body")).toString(), QStringLiteral("first\r\n.\r\n..two\r\nlast"));
    const QJsonArray parts = mail.value(QStringLiteral("parts")).toArray();
    // The inline body comes first, then the two attachments in the order they were added.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts.at(0).toObject().value(QStringLiteral("disposition")).toString(), QStringLiteral("inline"));
    EXPECT_EQ(parts.at(1).toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("daten ü.bin"));
    EXPECT_EQ(QByteArray::fromBase64(parts.at(1).toObject().value(QStringLiteral("payload")).toString().toLatin1()),
              binary);
    EXPECT_EQ(parts.at(2).toObject().value(QStringLiteral("content_type")).toString(), QStringLiteral("text/html"));
    const qint64 date = mail.value(QStringLiteral("date_epoch")).toInteger();
    EXPECT_GE(date, before);
    EXPECT_LE(date, QDateTime::currentSecsSinceEpoch());
    expectNoCredentialsLogged();
}

TEST_F(AiosmtpdFixture, LoginOnlyServerGetsAuthLogin)
{
    ASSERT_TRUE(startServer("login-only"));
    ASSERT_TRUE(createClient()->send(testMessage(), QStringLiteral("m1")));
    ASSERT_TRUE(m_outcomes->waitFor(1));
    EXPECT_EQ(m_outcomes->all(), (QList<Outcome>{{QStringLiteral("m1"), int(SmtpClientError::NoError)}}));
    // The server of the first test got PLAIN from the same client setup, so LOGIN here follows
    // from what this server offers.
    EXPECT_EQ(authMechanisms(), QStringList{QStringLiteral("LOGIN")});
    expectNoCredentialsLogged();
}

TEST_F(AiosmtpdFixture, SmtpsDeliversOverTlsFromTheFirstByte)
{
    ASSERT_TRUE(startServer("smtps"));
    // Only the protocol differs from the other deliveries; the port again comes from the server.
    ASSERT_TRUE(createClient(SmtpClientConfig::Smtps)->send(testMessage(), QStringLiteral("m1")));
    ASSERT_TRUE(m_outcomes->waitFor(1)) << m_log.texts().join('\n').toStdString();
    EXPECT_EQ(m_outcomes->all(), (QList<Outcome>{{QStringLiteral("m1"), int(SmtpClientError::NoError)}}));
    EXPECT_EQ(deliveredMails(1).size(), 1);
}

// aiosmtpd's own LOGIN prompts ("User Name" with a NUL) are neither a user name nor a password prompt by the rule.
TEST_F(AiosmtpdFixture, DefaultLoginPromptsAreAnUnknownCredential)
{
    ASSERT_TRUE(startServer("default-challenges"));
    ASSERT_TRUE(createClient()->send(testMessage(), QStringLiteral("m1")));
    ASSERT_TRUE(m_outcomes->waitFor(1));
    EXPECT_EQ(m_outcomes->all(), (QList<Outcome>{{QStringLiteral("m1"), int(SmtpClientError::SmtpServerError)}}));
    // A substring is enough here because the message goes on after the colon. The outcome is a
    // server error and not AuthError, as the login stopped before the credentials were judged.
    EXPECT_TRUE(m_log.containsSubstring(
            QtWarningMsg, QStringLiteral("SMTP AUTH LOGIN procedure failed, server requested unknown credential: ")));
}

TEST_F(AiosmtpdFixture, WrongPasswordFailsEveryQueuedMailWithAuthError)
{
    ASSERT_TRUE(startServer("starttls"));
    SmtpClient *client = createClient(SmtpClientConfig::Smtp, QStringLiteral("wrong"));
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("m1")));
    // Both mails are queued before the wait. The failed login must give the second one its own
    // outcome too, instead of leaving it in the queue.
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("m2")));
    ASSERT_TRUE(m_outcomes->waitFor(2)) << m_log.texts().join('\n').toStdString();
    EXPECT_EQ(m_outcomes->all(), (QList<Outcome>{{QStringLiteral("m1"), int(SmtpClientError::AuthError)},
                                                 {QStringLiteral("m2"), int(SmtpClientError::AuthError)}}));
}

TEST_F(AiosmtpdFixture, ARejectedSecondRecipientFailsOneMailAndTheNextIsDelivered)
{
    ASSERT_TRUE(startServer("starttls"));
    SmtpClient *client = createClient();
    // The good recipient comes first, so the refusal arrives when one recipient has already been
    // named. The whole mail must still fail, with nothing delivered to the good address.
    ASSERT_TRUE(client->send(testMessage(QStringLiteral("first"),
                                         {QStringLiteral("ok@example.org"), QString::fromLatin1(kRejected)}),
                             QStringLiteral("m1")));
    ASSERT_TRUE(client->send(testMessage(QStringLiteral("second")), QStringLiteral("m2")));
    ASSERT_TRUE(m_outcomes->waitFor(2)) << m_log.texts().join('\n').toStdString();
    EXPECT_EQ(m_outcomes->all(), (QList<Outcome>{{QStringLiteral("m1"), int(SmtpClientError::SmtpServerError)},
                                                 {QStringLiteral("m2"), int(SmtpClientError::NoError)}}));
    EXPECT_TRUE(m_log.contains(QtInfoMsg, QStringLiteral("SMTP Server RECEIPT TO command failed, code: 550")));
    const QList<QJsonObject> mails = deliveredMails(1);
    ASSERT_EQ(mails.size(), 1);
    // The size alone would not tell which mail arrived; the subject shows that it was the second.
    EXPECT_EQ(mails.first().value(QStringLiteral("subject")).toString(), QStringLiteral("second"));
}

// The Date header carries the local offset of the sending process, also half-hour and negative ones.
class AiosmtpdTimeZoneTest : public AiosmtpdFixture, public testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // An unset and an empty TZ both read as an empty value, so whether it was set is kept
        // apart.
        m_previous = qgetenv("TZ");
        m_hadPrevious = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", GetParam());
        // The C library reads TZ again here; without this call the process could go on using the
        // former zone.
        tzset();
    }

    // The environment belongs to the whole process, so a zone left behind would change the local
    // time of later tests.
    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

    QByteArray m_previous;
    bool m_hadPrevious = false;
};

TEST_P(AiosmtpdTimeZoneTest, DateIsTheSendTimeWithTheLocalOffset)
{
    ASSERT_TRUE(startServer("starttls"));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(createClient()->send(testMessage(), QStringLiteral("m1")));
    ASSERT_TRUE(m_outcomes->waitFor(1));
    const QList<QJsonObject> mails = deliveredMails(1);
    ASSERT_EQ(mails.size(), 1);
    const qint64 date = mails.first().value(QStringLiteral("date_epoch")).toInteger();
    EXPECT_GE(date, before);
    EXPECT_LE(date, QDateTime::currentSecsSinceEpoch());
    // Both sides are seconds. The expected offset is taken at the time of the mail itself, so
    // daylight saving does not matter.
    EXPECT_EQ(mails.first().value(QStringLiteral("date_offset")).toInt(),
              QDateTime::fromSecsSinceEpoch(date).offsetFromUtc());
    // Guards against a zone that did not take effect, as with UTC, where the comparison above
    // would prove little. Kolkata gives 19800 % 3600 = 1800; St John's gives -1800 in winter
    // (-12600) and in summer (-9000).
    EXPECT_NE(QDateTime::fromSecsSinceEpoch(date).offsetFromUtc() % 3600, 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, AiosmtpdTimeZoneTest, testing::Values("Asia/Kolkata", "America/St_Johns"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // Test names may not contain a slash, so the zone cannot be used as
                             // it is. Any zone that does not start with As becomes StJohns, so a
                             // third one needs its own case here, since names must be unique.
                             return std::string(info.param[0] == 'A' && info.param[1] == 's' ? "Kolkata" : "StJohns");
                         });

} // namespace
