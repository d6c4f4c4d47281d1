/*
 * Plays random server behaviour against the real client and compares the outcomes with those a
 * small model predicts. For a given seed the model builds the script of connections and, alongside
 * it, the expected outcomes. The test writes the script to a file for a Python server, sends all
 * mails at once and checks that one outcome per mail comes back in sending order.
 */
#include "ClientOutcomes.h"
#include "PythonPeer.h"
#include "QtPrinters.h"
#include "SmtpScript.h"
#include "TestCertificates.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using Outcome = ClientOutcomes::Outcome;

// A random server: for each mail in turn it accepts it, rejects one of its steps (then takes the reset or
// refuses it, which ends the session), or drops the connection at one of its steps, after which the same
// mail goes out again on the next connection. The model says which outcome each mail must get.
struct RandomServer
{
    // The seed fully determines script and outcomes, because std::mt19937 yields the same numbers
    // on any platform. A failing seed can therefore be replayed.
    explicit RandomServer(unsigned seed, int mails)
        : m_random(seed)
    {
        SmtpScript connection = SmtpScript().startTlsSession();
        int drops = 0;
        for (int mail = 0; mail < mails;) {
            const QString tag = QStringLiteral("mail-%1").arg(mail);
            // 0 accepts, 1 and 2 reject, 3 and 4 drop the connection. After two drops the range
            // shrinks to 0 to 2, which bounds the reconnects and lets the loop end.
            const int choice = int(m_random() % (drops < 2 ? 5 : 3));
            if (choice == 0) {
                connection.acceptedMail();
                m_expected.append({tag, int(SmtpClientError::NoError)});
                ++mail;
            } else if (choice == 1 || choice == 2) {
                const bool acceptsReset = choice == 1;
                connection.mailUpTo(int(m_random() % 4)).send(QStringLiteral("554 rejected\r\n"));
                connection.recv(QStringLiteral("RSET")).send(acceptsReset ? QStringLiteral("250 reset\r\n")
                                                                          : QStringLiteral("502 no\r\n"));
                // An accepted reset keeps the session open for the next mail; a refused one closes
                // this script, and the next mail needs a new connection.
                if (!acceptsReset) {
                    m_connections.append(connection);
                    connection = SmtpScript().startTlsSession();
                }
                m_expected.append({tag, int(SmtpClientError::SmtpServerError)});
                ++mail;
            } else {
                // No outcome is added and the mail number stays. If mail-0 is dropped and then
                // accepted, there are two connections but just one expected outcome.
                connection.mailUpTo(int(m_random() % 4)).close();
                m_connections.append(connection);
                connection = SmtpScript().startTlsSession();
                ++drops;
            }
        }
        // The last connection is still open in the model. It holds only the session start if the
        // final mail had its reset refused.
        m_connections.append(connection);
    }

    std::mt19937 m_random;
    QList<SmtpScript> m_connections;
    QList<Outcome> m_expected;
};

TEST(SmtpClientModel, EveryAcceptedSendGetsOneOutcomeInOrder)
{
    ASSERT_TRUE(TestCertificates::instance().isValid());
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Gives one to four mails: seed 3 sends 4, seed 4 sends 1.
        const int mails = 1 + int(seed % 4);
        const RandomServer model(seed, mails);
        LogCapture log;
        QTemporaryDir directory;
        const QString scriptPath = directory.filePath(QStringLiteral("script.json"));
        QFile file(scriptPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(scriptFile(model.m_connections));
        // Closing flushes the script to disk before the server process is told to read it.
        file.close();
        PythonPeer server;
        ASSERT_TRUE(server.start(QStringLiteral(TEST_DATA_DIR "/scripted_smtp_server.py"),
                                 {scriptPath, TestCertificates::instance().trustedCertificatePath(),
                                  TestCertificates::instance().trustedKeyPath()}));
        SmtpClientTimeouts timeouts;
        timeouts.m_reconnectMillis = 20;
        std::unique_ptr<SmtpClient> client(SmtpClient::create(
                SmtpClientConfig(QStringLiteral("127.0.0.1"), server.port(), QString::fromLatin1(SmtpScript::UserName),
                                 QString::fromLatin1(SmtpScript::Password)),
                QString(), nullptr, timeouts));
        ClientOutcomes outcomes(client.get());
        for (int mail = 0; mail < mails; ++mail)
            ASSERT_TRUE(client->send(testMessage(), QStringLiteral("mail-%1").arg(mail)));
        ASSERT_TRUE(outcomes.waitFor(mails)) << log.texts().join('\n').toStdString();
        // The wait ends once enough outcomes are there; handling pending events lets a surplus one
        // arrive and fail the comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcomes.all(), model.m_expected);
        // Stops at the first failing seed, which the trace names, so later seeds do not bury its
        // log.
        if (testing::Test::HasFailure())
            return;
    }
}

} // namespace
