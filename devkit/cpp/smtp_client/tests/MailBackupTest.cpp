/*
 * Tests that mail still queued when an SmtpClient is destroyed goes to a backup file and is
 * restored from it. Some tests run a whole client against a closed port or a scripted server;
 * others call the backup and restore functions or the codec directly to check the layout, the
 * types and damaged files. The fixture gives each test its own directory and log capture. The
 * failing-write test starts this same binary again as a child, which learns its session name from
 * an environment variable.
 */
#include "ClientOutcomes.h"
#include "PythonPeer.h"
#include "QtPrinters.h"
#include "SmtpScript.h"
#include "TestCertificates.h"
#include "impl/MailBackupCodec.h"
#include "impl/SmtpClientImpl.h"

#include "LogCapture.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using email_kit_impl::MailBackupCodec;
using email_kit_impl::MailQueueItem;
using email_kit_impl::SmtpClientImpl;

namespace {

constexpr const char *kChildSessionVariable = "TORVEX_SMTP_BACKUP_CHILD_SESSION";

// Carries what a round trip could lose: non-ASCII text, a recipient without a display name, binary
// data and an attachment without a content type.
MailMessage richMessage(const QString &subject, int bodyContentType = MailMessage::Html)
{
    MailMessage message(MailAddress(QStringLiteral("from@example.org"), QStringLiteral("Fröm")),
                        {MailAddress(QStringLiteral("a@example.org"), QStringLiteral("A")),
                         MailAddress(QStringLiteral("b@example.org"), QString())},
                        subject, QStringLiteral("<p>body ✓</p>"), bodyContentType);
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    message.addAttachment(MailAttachment(QByteArray("\x00\x01\x02", 3), QStringLiteral("f.bin"), QString()));
    message.addAttachment(MailAttachment(QByteArray("text"), QStringLiteral("t.txt"), QStringLiteral("text/plain")));
    return message;
}

class MailBackupTest : public testing::Test
{
protected:
    // The session name is a whole path, which puts the backup file into the test's own directory.
    QString session() const { return m_directory.filePath(QStringLiteral("session")); }
    QString backupPath() const { return session() + QStringLiteral(".mail.backup"); }

    // A port where nothing listens: the client keeps its queue and retries.
    quint16 closedPort()
    {
        QTcpServer server;
        // Without a port number the system picks a free one; after the close, connections to it
        // are refused.
        server.listen(QHostAddress::LocalHost);
        const quint16 port = server.serverPort();
        server.close();
        return port;
    }

    // The caller owns the client. The tests hold it in a unique_ptr and destroy it at a chosen
    // moment to cause the backup.
    SmtpClient *createClient(const QString &sessionName, quint16 port)
    {
        SmtpClientTimeouts timeouts;
        // Retries after 20 ms, so that a refused connection does not hold up a test.
        timeouts.m_reconnectMillis = 20;
        return SmtpClient::create(SmtpClientConfig(QStringLiteral("127.0.0.1"), port, QStringLiteral("u"),
                                                   QStringLiteral("p")),
                                  sessionName, nullptr, timeouts);
    }

    QTemporaryDir m_directory;
    // Belongs to the fixture and so outlives the clients, whose messages during destruction the
    // tests look for.
    LogCapture m_log;
};

TEST_F(MailBackupTest, QueuedMailOfADestroyedClientIsRestoredByTheNextOneAndTheFileGoes)
{
    std::unique_ptr<SmtpClient> client(createClient(session(), closedPort()));
    ASSERT_TRUE(client->send(richMessage(QStringLiteral("one")), QStringLiteral("t1")));
    // Body type 0 next to the Html of the first mail shows that the type is stored for each mail.
    ASSERT_TRUE(client->send(richMessage(QStringLiteral("two"), 0), QStringLiteral("t2")));
    // The destructor writes the backup: with a closed port neither mail could be sent.
    client.reset();
    ASSERT_TRUE(QFile::exists(backupPath()));
    EXPECT_TRUE(m_log.contains(QtInfoMsg, QStringLiteral("Backupping 2 messages for session: ") + session()));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(backupPath()).constData(), &status), 0);
    // The mask keeps the permission bits. The file holds whole mails, so just its owner may read
    // and write it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const QList<MailQueueItem> restored = SmtpClientImpl::restoreMailMessages(session());
    // The mails were sent with the tags t1 and t2 but come back with empty ones, since tags are
    // not stored. Their order is kept.
    EXPECT_EQ(restored, (QList<MailQueueItem>{MailQueueItem(richMessage(QStringLiteral("one")), QString()),
                                              MailQueueItem(richMessage(QStringLiteral("two"), 0), QString())}));
    // A successful restore removes the file, or the next client would send the same mails again.
    EXPECT_FALSE(QFile::exists(backupPath()));
    EXPECT_TRUE(m_log.contains(QtInfoMsg, QStringLiteral("Restored 2 messages from previous session: ") + session()));
}

TEST_F(MailBackupTest, RestoredMailIsSentFirstWithAnEmptyTag)
{
    // Stands in for an earlier client. The tag x does not survive the file, which is why the first
    // outcome below has an empty tag.
    SmtpClientImpl::backupMailMessages(session(), {MailQueueItem(testMessage(QStringLiteral("old")), QStringLiteral("x"))});
    PythonPeer server;
    QTemporaryDir scripts;
    const QString scriptPath = scripts.filePath(QStringLiteral("s.json"));
    ASSERT_TRUE(TestCertificates::instance().isValid());
    // The script accepts two mails in one session: the restored one, then the new one.
    ASSERT_TRUE(writeFile(scriptPath, scriptFile({SmtpScript().startTlsSession().acceptedMail().acceptedMail()})));
    ASSERT_TRUE(server.start(QStringLiteral(TEST_DATA_DIR "/scripted_smtp_server.py"),
                             {scriptPath, TestCertificates::instance().trustedCertificatePath(),
                              TestCertificates::instance().trustedKeyPath()}));
    std::unique_ptr<SmtpClient> client(createClient(session(), server.port()));
    ClientOutcomes outcomes(client.get());
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("new")));
    ASSERT_TRUE(outcomes.waitFor(2));
    // The order matters here: the mail from the file comes before the one passed to send.
    EXPECT_EQ(outcomes.all(), (QList<ClientOutcomes::Outcome>{{QString(), 0}, {QStringLiteral("new"), 0}}));
}

TEST_F(MailBackupTest, TheMailInFlightIsNotWritten)
{
    PythonPeer server;
    QTemporaryDir scripts;
    const QString scriptPath = scripts.filePath(QStringLiteral("s.json"));
    ASSERT_TRUE(TestCertificates::instance().isValid());
    // The script ends after receiving MAIL FROM and sends no reply to it, so the first mail stays
    // half sent.
    ASSERT_TRUE(writeFile(scriptPath, scriptFile({SmtpScript().startTlsSession().recv(QStringLiteral("MAIL FROM:"))})));
    ASSERT_TRUE(server.start(QStringLiteral(TEST_DATA_DIR "/scripted_smtp_server.py"),
                             {scriptPath, TestCertificates::instance().trustedCertificatePath(),
                              TestCertificates::instance().trustedKeyPath()}));
    std::unique_ptr<SmtpClient> client(createClient(session(), server.port()));
    ClientOutcomes outcomes(client.get());
    ASSERT_TRUE(client->send(testMessage(QStringLiteral("in flight")), QStringLiteral("a")));
    ASSERT_TRUE(client->send(testMessage(QStringLiteral("queued")), QStringLiteral("b")));
    // Without this wait the client could be destroyed before the first mail left the queue, and
    // the backup would then hold both.
    ASSERT_TRUE(server.waitForReport([](const QJsonObject &report) {
        return report.value(QStringLiteral("recv")).toString().startsWith(QLatin1String("MAIL FROM:"));
    }));
    client.reset();
    // The mail in flight is not reported as finished or failed when its client goes.
    EXPECT_TRUE(outcomes.all().isEmpty());
    const QList<MailQueueItem> restored = SmtpClientImpl::restoreMailMessages(session());
    // Of the two mails just the waiting one is in the file; the server may already have begun to
    // take the other.
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored.first().m_message.subject(), QStringLiteral("queued"));
}

TEST_F(MailBackupTest, AnEmptyQueueOrSessionNameTouchesNoFile)
{
    // Checked first without a file and then with one: an empty queue neither creates a backup nor
    // overwrites an existing one.
    SmtpClientImpl::backupMailMessages(session(), {});
    EXPECT_FALSE(QFile::exists(backupPath()));
    ASSERT_TRUE(writeFile(backupPath(), "keep"));
    SmtpClientImpl::backupMailMessages(session(), {});
    EXPECT_EQ(readFile(backupPath()), QByteArray("keep"));

    const QString previousDirectory = QDir::currentPath();
    // Without a session name a backup path would be relative, so the working directory is moved
    // into the temporary one while this client lives.
    QDir::setCurrent(m_directory.path());
    std::unique_ptr<SmtpClient> client(createClient(QString(), closedPort()));
    ASSERT_TRUE(client->send(testMessage(), QStringLiteral("dropped")));
    client.reset();
    QDir::setCurrent(previousDirectory);
    EXPECT_EQ(QDir(m_directory.path()).entryList(QDir::Files), QStringList{QStringLiteral("session.mail.backup")});
    EXPECT_TRUE(SmtpClientImpl::restoreMailMessages(QString()).isEmpty());
}

// Compares the whole file as hex, so a changed layout fails here even when writing and reading
// still agree with each other.
TEST_F(MailBackupTest, FileHasTheListLayoutByteForByte)
{
    MailMessage message(MailAddress(QStringLiteral("a@b"), QStringLiteral("N")), {MailAddress(QStringLiteral("c@d"), QString())},
                        QStringLiteral("S"), QStringLiteral("B"), 1);
    message.addAttachment(MailAttachment(QByteArray("\x01"), QStringLiteral("f"), QStringLiteral("t/x")));
    // The tag is set to show that it leaves no bytes in the file.
    SmtpClientImpl::backupMailMessages(session(), {MailQueueItem(message, QStringLiteral("not written"))});
    EXPECT_EQ(readFile(backupPath()).toHex(), QByteArray("1651000000"
                                                         "1a03000000614062"
                                                         "1a010000004e"
                                                         "1612000000160d0000001a030000006340" "64" "1a00000000"
                                                         "1a0100000053"
                                                         "1a0100000042"
                                                         "0201"
                                                         "161900000016140000001a03000000742f78"
                                                         "1a0100000066180100000001"));
}

TEST_F(MailBackupTest, ATruncatedFileIsRefusedAndKept)
{
    SmtpClientImpl::backupMailMessages(session(), {MailQueueItem(richMessage(QStringLiteral("s")), QString())});
    const QByteArray whole = readFile(backupPath());
    // Half of a valid file, as a write that broke off could leave behind.
    ASSERT_TRUE(writeFile(backupPath(), whole.left(whole.size() / 2)));
    EXPECT_TRUE(SmtpClientImpl::restoreMailMessages(session()).isEmpty());
    EXPECT_EQ(m_log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Failed to parse serialized SMTP backup: ") + backupPath()});
    // Unlike after a successful restore, the file stays with its bytes unchanged, so the mail in
    // it is not thrown away.
    EXPECT_EQ(readFile(backupPath()), whole.left(whole.size() / 2));
}

TEST_F(MailBackupTest, ReadsWhatTheLayoutAllowsAndRefusesWrongTypes)
{
    // Builds one message item by item, which allows content such as a third recipient item, an
    // empty content type or a body type too large for its field.
    const auto messageList = [](int bodyContentType, const QString &fileName) {
        ArgList recipient;
        recipient.addString(QStringLiteral("c@d"));
        recipient.addString(QStringLiteral("C"));
        recipient.addString(QStringLiteral("extra item, ignored"));
        ArgList recipients;
        recipients.addArgList(recipient);
        ArgList attachment;
        attachment.addString(QString());
        attachment.addString(fileName);
        attachment.addByteArray("data");
        ArgList attachments;
        attachments.addArgList(attachment);
        ArgList list;
        list.addString(QStringLiteral("a@b"));
        list.addString(QStringLiteral("A"));
        list.addArgList(recipients);
        list.addString(QStringLiteral("S"));
        list.addString(QStringLiteral("B"));
        // The cast keeps the low eight bits: 300 is 256 + 44 and is stored as 44, while 200
        // becomes 200 - 256 = -56.
        list.addInt8(qint8(bodyContentType));
        list.addArgList(attachments);
        return list;
    };
    ArgList withEighthItem = messageList(300, QString());
    // A message has seven items; one more is ignored, like the extra item of the recipient.
    withEighthItem.addString(QStringLiteral("eighth"));
    ArgList file;
    file.addArgList(withEighthItem);
    file.addArgList(messageList(1, QStringLiteral("f.bin")));
    QList<MailQueueItem> items;
    ASSERT_TRUE(MailBackupCodec::fromArgList(file, &items));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).m_message.bodyContentType(), 44);
    // The first message was built with an empty file name, and its attachment comes back as null.
    EXPECT_TRUE(items.at(0).m_message.attachments().first().isNull());
    EXPECT_EQ(items.at(0).m_message.recipients(), QList<MailAddress>{MailAddress(QStringLiteral("c@d"), QStringLiteral("C"))});
    EXPECT_EQ(items.at(1).m_message.bodyContentType(), 1);
    // The empty content type in the list is read as the general binary type.
    EXPECT_EQ(items.at(1).m_message.attachments().first().contentType(), QStringLiteral("application/octet-stream"));

    ArgList negative;
    negative.addArgList(messageList(200, QStringLiteral("f")));
    // The list from the first read is passed again. Finding -56 and not 44 in its first item shows
    // that the old content is replaced.
    ASSERT_TRUE(MailBackupCodec::fromArgList(negative, &items));
    EXPECT_EQ(items.first().m_message.bodyContentType(), -56);

    ArgList wrongType = messageList(0, QStringLiteral("f"));
    // Index 5 is the body type. Without it six items remain, and the attachment list stands where
    // the number is expected.
    wrongType.removeAt(5);
    ArgList refused;
    refused.addArgList(wrongType);
    EXPECT_FALSE(MailBackupCodec::fromArgList(refused, &items));
    // Each item of the file must itself be a list, so a bare string is refused.
    ArgList notAList;
    notAList.addString(QStringLiteral("x"));
    EXPECT_FALSE(MailBackupCodec::fromArgList(notAList, &items));
}

// Run by the test below in a child process whose file size limit makes the write fail.
TEST(MailBackupChild, WritesTheQueueNamedInItsEnvironment)
{
    const QString sessionName = qEnvironmentVariable(kChildSessionVariable);
    // In an ordinary run the variable is not set and the test skips itself.
    if (sessionName.isEmpty())
        GTEST_SKIP() << "runs only as the child of the failing-write test";
    MailMessage message = testMessage();
    // At 256 KiB the attachment alone is far over the 16 KiB that the parent allows a file to
    // have.
    message.addAttachment(MailAttachment(QByteArray(256 * 1024, 'x'), QStringLiteral("big.bin"), QString()));
    SmtpClientImpl::backupMailMessages(sessionName, {MailQueueItem(message, QString())});
}

TEST_F(MailBackupTest, AFailingWriteKeepsTheOldFile)
{
    // Written by the parent, which has no such limit, so there is a good file for the child to
    // endanger.
    SmtpClientImpl::backupMailMessages(session(), {MailQueueItem(testMessage(QStringLiteral("old")), QString())});
    const QByteArray old = readFile(backupPath());
    ASSERT_FALSE(old.isEmpty());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildSessionVariable), session());
    child.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so the limit does not touch the parent. By default
    // SIGXFSZ ends the process; ignored, it lets the write fail with an error the code can handle.
    // Both settings survive the exec.
    child.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // Starts this same binary with a filter that selects just the child test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MailBackupChild.WritesTheQueueNamedInItsEnvironment")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // The child test does not use the fixture and its LogCapture, so its log goes to standard
    // error, where the parent can read it.
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    // Zero also shows that the failed write did not crash the child.
    EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("Failed to write SMTP backup file: ") + backupPath())) << errors.toStdString();
    // The new content must not touch the old file until it has been written completely.
    EXPECT_EQ(readFile(backupPath()), old);
    // The listing shows that no partly written file is left beside the backup.
    EXPECT_EQ(QDir(m_directory.path()).entryList(QDir::Files), QStringList{QStringLiteral("session.mail.backup")});
}

} // namespace
