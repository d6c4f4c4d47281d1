/*
 * Keeps a failure's location and message apart and joins them into text on request.
 */
#include "StorageException.h"

StorageException::StorageException(const QString &location, const QString &message)
    : m_location(location)
    , m_message(message)
{
}

QString StorageException::toString() const
{
    return QStringLiteral("StorageException at ") + m_location + QStringLiteral(" - ") + m_message;
}
