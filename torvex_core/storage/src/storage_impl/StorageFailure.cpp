#include "storage_impl/StorageFailure.h"

#include "StorageException.h"
#include "prime/StringUtil.h"
#include "storage_impl/SqlErrorToString.h"

#include <QMessageLogger>
#include <QSqlError>

namespace storage_impl {

QString StorageFailure::locationText(const SourceLocation &location)
{
    return StringUtil::functionNameScopes(QString::fromUtf8(location.function_name())).join(QStringLiteral("::"))
           + QLatin1Char(':') + QString::number(location.line());
}

void StorageFailure::raise(const QString &message, const SourceLocation &location)
{
    logCritical(message, location);
    raiseUnlogged(message, location);
}

void StorageFailure::raiseUnlogged(const QString &message, const SourceLocation &location)
{
    throw StorageException(locationText(location), message);
}

void StorageFailure::logCritical(const QString &message, const SourceLocation &location)
{
    QMessageLogger(location.file_name(), int(location.line()), location.function_name()).critical() << message;
}

void StorageFailure::check(const QSqlQuery &query, const SourceLocation &location)
{
    if (query.lastError().isValid())
        raise(sqlErrorToString(query.lastError()), location);
}

void StorageFailure::checkUnlogged(const QSqlQuery &query, const SourceLocation &location)
{
    if (query.lastError().isValid())
        raiseUnlogged(sqlErrorToString(query.lastError()), location);
}

} // namespace storage_impl
