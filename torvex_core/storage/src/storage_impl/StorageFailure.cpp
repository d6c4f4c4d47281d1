/*
 * Turns a failure into a StorageException that carries the message and the caller's place in the
 * code, with or without a Critical log entry before the throw.
 */
#include "storage_impl/StorageFailure.h"

#include "StorageException.h"
#include "prime/StringUtil.h"

#include <QMessageLogger>

namespace storage_impl {

QString StorageFailure::locationText(const SourceLocation &location)
{
    return StringUtil::functionNameScopes(QString::fromUtf8(location.function_name())).join(QStringLiteral("::"))
           + QLatin1Char(':') + QString::number(location.line());
}

void StorageFailure::raise(const QString &message, const SourceLocation &location)
{
    // The entry has to be written first, because raiseUnlogged throws and nothing after it would
    // run.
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

} // namespace storage_impl
