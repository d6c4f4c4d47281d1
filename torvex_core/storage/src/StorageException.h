#pragma once

#include <QString>

// The one way a database failure leaves the storage. Thrown by value, caught by reference; nothing below
// the application's event dispatch catches it.
class StorageException
{
public:
    StorageException(const QString &location, const QString &message);

    const QString &location() const { return m_location; }
    const QString &message() const { return m_message; }

    // "StorageException at <location> - <message>"
    QString toString() const;

private:
    QString m_location;
    QString m_message;
};
