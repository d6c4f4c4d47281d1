#pragma once

#include "Storage.h"

#include <QString>

class UserLookup;

// A Storage that answers from memory: its data-access objects are write-through caches in front of the real
// storage's. Caches that need another entity's data reach it through this object, not the database.
class StorageCache : public Storage
{
    Q_OBJECT

public:
    explicit StorageCache(QObject *parent);

    // The cache over the storage, which it takes over as a Qt child and deletes last.
    static StorageCache *create(Storage *storage, QObject *parent);

    virtual void clearCaches() = 0;
    virtual QString toString() const = 0;
    virtual void saveToLocalDataItem() = 0;
    // The users held in memory, indexed for the engine's lookups by ids and by e-mail address.
    virtual UserLookup *userLookup() = 0;
};
