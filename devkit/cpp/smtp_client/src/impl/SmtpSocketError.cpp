/*
 * Sorts Qt's socket errors into the kinds the SMTP connection acts on, and maps those kinds to the
 * error values of the client.
 */
#include "impl/SmtpSocketError.h"

#include "prime/DebugStringBuilder.h"

namespace email_kit_impl {

SmtpSocketError SmtpSocketError::fromSocketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::UnknownSocketError:
        return {};
    // These become the recoverable kind, after which SmtpSocket connects again.
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::OperationError:
    case QAbstractSocket::TemporaryError:
        return SmtpSocketError(Connection);
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return SmtpSocketError(Encryption);
    // HostNotFoundError, for example, ends here, so a host name that does not resolve is not
    // retried.
    default:
        return SmtpSocketError(Other);
    }
}

SmtpClientError SmtpSocketError::toClientError() const
{
    switch (m_kind) {
    case None:
        return SmtpClientError::NoError;
    // Both look the same to the client's user, though SmtpSocket retries after Connection and not
    // after Encryption.
    case Connection:
    case Encryption:
        return SmtpClientError::ConnectionError;
    case SmtpServer:
        return SmtpClientError::SmtpServerError;
    case Auth:
        return SmtpClientError::AuthError;
    // Naming Other instead of writing a default lets the compiler warn about a kind added later.
    case Other:
        break;
    }
    return SmtpClientError::InconsistentStateError;
}

QString SmtpSocketError::toString() const
{
    DebugStringBuilder builder(QStringLiteral("SmtpSocketError"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt(QStringLiteral("m_kind"), m_kind);
    return builder.toString();
}

} // namespace email_kit_impl
