/*
 * Flattens a QSqlError into one line of text.
 */
#include "storage_impl/SqlErrorToString.h"

namespace storage_impl {

namespace {

QString sqlErrorTypeText(QSqlError::ErrorType type)
{
    // There is no default label, so a compiler can warn about an unhandled enumerator; a value
    // outside them, say 9, falls through to "QSqlError (9)".
    switch (type) {
    case QSqlError::NoError:
        return QStringLiteral("No error occurred");
    case QSqlError::ConnectionError:
        return QStringLiteral("Connection error");
    case QSqlError::StatementError:
        return QStringLiteral("SQL statement syntax error");
    case QSqlError::TransactionError:
        return QStringLiteral("Transaction failed error");
    case QSqlError::UnknownError:
        return QStringLiteral("Unknown error");
    }
    return QStringLiteral("QSqlError (") + QString::number(int(type)) + QStringLiteral(")");
}

} // namespace

QString sqlErrorToString(const QSqlError &error)
{
    QString text = sqlErrorTypeText(error.type());
    // The combined text() repeats the two before it: driver text "D" and database text "B" add ";
    // D; B; B D".
    for (const QString &part : {error.driverText(), error.databaseText(), error.text()}) {
        if (!part.isEmpty())
            text += QStringLiteral("; ") + part;
    }
    return text;
}

} // namespace storage_impl
