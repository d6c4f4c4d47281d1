/*
 * Checks how SmtpSocketError sorts Qt's socket errors into kinds, what each kind means for
 * recovery and for the client's error, and how plainCredentials encodes a login. The first two
 * tests walk tables of expected values and stream the row's input into the failure message, so a
 * broken row names itself. EXPECT macros let the remaining rows run after a failure.
 */
#include "QtPrinters.h"
#include "impl/SmtpSessionEstablisher.h"
#include "impl/SmtpSocketError.h"

#include <gtest/gtest.h>

using email_kit_impl::SmtpSessionEstablisher;
using email_kit_impl::SmtpSocketError;

namespace {

TEST(SmtpSocketErrorTable, MapsEverySocketErrorToItsKind)
{
    // A refused connection and a dropped one are both Connection, whereas a host that is not found
    // falls under Other, which the next test expects to be unrecoverable.
    const QList<QPair<QAbstractSocket::SocketError, SmtpSocketError::Kind>> rows = {
            {QAbstractSocket::ConnectionRefusedError, SmtpSocketError::Connection},
            {QAbstractSocket::RemoteHostClosedError, SmtpSocketError::Connection},
            {QAbstractSocket::SocketResourceError, SmtpSocketError::Connection},
            {QAbstractSocket::SocketTimeoutError, SmtpSocketError::Connection},
            {QAbstractSocket::NetworkError, SmtpSocketError::Connection},
            {QAbstractSocket::OperationError, SmtpSocketError::Connection},
            {QAbstractSocket::TemporaryError, SmtpSocketError::Connection},
            {QAbstractSocket::SslHandshakeFailedError, SmtpSocketError::Encryption},
            {QAbstractSocket::SslInternalError, SmtpSocketError::Encryption},
            {QAbstractSocket::SslInvalidUserDataError, SmtpSocketError::Encryption},
            {QAbstractSocket::HostNotFoundError, SmtpSocketError::Other},
            {QAbstractSocket::SocketAccessError, SmtpSocketError::Other},
            {QAbstractSocket::ProxyConnectionRefusedError, SmtpSocketError::Other},
            {QAbstractSocket::UnsupportedSocketOperationError, SmtpSocketError::Other},
    };
    for (const auto &[socketError, kind] : rows) {
        const SmtpSocketError error = SmtpSocketError::fromSocketError(socketError);
        EXPECT_FALSE(error.isNull()) << socketError;
        EXPECT_EQ(error.kind(), kind) << socketError;
    }
    // Kept out of the table because this value is expected to give a null error, while the loop
    // demands a non-null one.
    EXPECT_TRUE(SmtpSocketError::fromSocketError(QAbstractSocket::UnknownSocketError).isNull());
}

TEST(SmtpSocketErrorTable, OnlyConnectionIsRecoverableAndEachKindHasItsClientError)
{
    // Recovery and client error vary independently: Encryption shares ConnectionError with
    // Connection but is not recoverable, and None counts as recoverable.
    const QList<std::tuple<SmtpSocketError::Kind, bool, SmtpClientError::Value>> rows = {
            {SmtpSocketError::None, true, SmtpClientError::NoError},
            {SmtpSocketError::Connection, true, SmtpClientError::ConnectionError},
            {SmtpSocketError::Encryption, false, SmtpClientError::ConnectionError},
            {SmtpSocketError::SmtpServer, false, SmtpClientError::SmtpServerError},
            {SmtpSocketError::Auth, false, SmtpClientError::AuthError},
            {SmtpSocketError::Other, false, SmtpClientError::InconsistentStateError},
    };
    for (const auto &[kind, isRecoverable, clientError] : rows) {
        const SmtpSocketError error(kind);
        EXPECT_EQ(error.isRecoverable(), isRecoverable) << kind;
        EXPECT_EQ(error.toClientError(), SmtpClientError(clientError)) << kind;
    }
}

TEST(SmtpPlainCredentials, AreNulUserNulPasswordInBase64)
{
    // The ten bytes NUL, "user", NUL, "pass" become 16 characters, two of them padding.
    EXPECT_EQ(SmtpSessionEstablisher::plainCredentials(QStringLiteral("user"), QStringLiteral("pass")),
              QByteArray("AHVzZXIAcGFzcw=="));
    // The user name is encoded as UTF-8, so the bytes are 00 C3 BC 00; the second NUL stays even
    // when the password is null.
    EXPECT_EQ(SmtpSessionEstablisher::plainCredentials(QStringLiteral("ü"), QString()), QByteArray("AMO8AA=="));
}

} // namespace
