/*
 * Drives a logger attached to a QSslSocket by emitting the socket's signals directly, without a
 * connection or a handshake, and compares the Debug entries caught by a LogCapture. Each test gets
 * a fresh socket, logger and capture from the fixture.
 */
#include "SslSocketLogger.h"

#include "LogCapture.h"

#include <QSslPreSharedKeyAuthenticator>
#include <QPointer>
#include <QSslSocket>

#include <gtest/gtest.h>

namespace {

QString quotedErrorText(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

class SslSocketLoggerTest : public testing::Test
{
protected:
    QSslSocket m_socket;
    // Owned by m_socket as its parent, so no test may delete it or let it outlive the socket.
    SslSocketLogger *m_logger = new SslSocketLogger(&m_socket);
    LogCapture m_log;
};

TEST_F(SslSocketLoggerTest, PeerVerifyErrorIsOneQuotedDebugEntry)
{
    const QSslError error(QSslError::SelfSignedCertificate);
    emit m_socket.peerVerifyError(error);
    EXPECT_EQ(m_log.texts(QtDebugMsg), QStringList{quotedErrorText(error.errorString())});
}

TEST_F(SslSocketLoggerTest, EachSslErrorIsOneDebugEntry)
{
    const QSslError first(QSslError::CertificateExpired);
    const QSslError second(QSslError::HostNameMismatch);
    emit m_socket.sslErrors({first, second});
    EXPECT_EQ(m_log.texts(QtDebugMsg), (QStringList{quotedErrorText(first.errorString()), quotedErrorText(second.errorString())}));
}

TEST_F(SslSocketLoggerTest, PreSharedKeyRequestIsLoggedAndLeftUnanswered)
{
    // A new authenticator has no key and no identity, so finding both still empty after the emit
    // shows that the logger supplied neither.
    QSslPreSharedKeyAuthenticator authenticator;
    emit m_socket.preSharedKeyAuthenticationRequired(&authenticator);
    EXPECT_EQ(m_log.texts(QtDebugMsg), QStringList{"SslSocketLogger::onPreSharedKeyAuthenticationRequired"});
    EXPECT_TRUE(authenticator.preSharedKey().isEmpty());
    EXPECT_TRUE(authenticator.identity().isEmpty());
}

TEST_F(SslSocketLoggerTest, DiesWithItsSocket)
{
    EXPECT_EQ(m_logger->parent(), &m_socket);
    auto *socket = new QSslSocket;
    // QPointer turns null when its object is destroyed, which makes the deletion through the
    // parent visible without touching freed memory.
    QPointer<SslSocketLogger> logger = new SslSocketLogger(socket);
    delete socket;
    EXPECT_TRUE(logger.isNull());
}
