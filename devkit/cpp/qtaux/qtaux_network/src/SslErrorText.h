#pragma once

#include <QList>
#include <QSslError>
#include <QString>

// One-line texts of TLS errors for log entries.

// "QSslError[error=<name>, errorString=<description>]".
QString sslErrorToString(const QSslError &error);
// "{" + the texts of the errors joined with ", " + "}".
QString sslErrorsToString(const QList<QSslError> &errors);
// The enumerator's name of a QSslError::SslError value; the number in decimal for any other value.
QString sslErrorTypeName(int error);
