#pragma once

#include "prime/CallerLocation.h"

#include <QString>

namespace storage_impl {

using SourceLocation = CallerLocation;

// Raising StorageException the one way the storage does: the location is the raising function's qualified
// name and line; the Critical entry, when there is one, carries the same function, file and line.
class StorageFailure
{
public:
    // "storage_impl::UserDaoImpl::insertUser:42"
    static QString locationText(const SourceLocation &location);

    [[noreturn]] static void raise(const QString &message,
                                   const SourceLocation &location = SourceLocation::current());
    [[noreturn]] static void raiseUnlogged(const QString &message,
                                           const SourceLocation &location = SourceLocation::current());
    static void logCritical(const QString &message, const SourceLocation &location = SourceLocation::current());
};

} // namespace storage_impl
