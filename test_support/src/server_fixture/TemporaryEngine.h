#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class Engine;
class StorageCache;
class StorageImpl;

// A real engine over the storage cache over the database of a temporary storage directory, as the
// application builds it. The engine can be closed (committing) and opened again on the same directory.
class TemporaryEngine
{
public:
    TemporaryEngine();
    ~TemporaryEngine();
    TemporaryEngine(const TemporaryEngine &) = delete;
    TemporaryEngine &operator=(const TemporaryEngine &) = delete;

    bool isValid() const { return m_storageDir.isValid(); }
    QString storageDir() const { return m_storageDir.path(); }
    QString databaseFilePath() const;
    QString attachmentsDir() const;

    // Opens the engine on first use.
    Engine &engine();
    bool isOpen() const { return bool(m_engine); }
    // The open engine's cache, for filling tables past the engine's checks; opens the engine on first use.
    StorageCache &storageCache();
    // The engine deletes the cache, and the cache the storage, which commits and closes the database.
    void close();

    // Runs the event loop until the turn's writes are committed.
    static void finishTurn();
    // Commits the turn's writes at once, as the application does before its listeners start; true when they are
    // stored. Opens the engine on first use.
    bool commitNow();
    // While paused, the turn's writes wait for their COMMIT across turns; resuming commits them at once. Opens
    // the engine on first use.
    void setCommitPaused(bool paused);

private:
    QTemporaryDir m_storageDir;
    std::unique_ptr<Engine> m_engine;
    StorageCache *m_storageCache = nullptr;
    // Owned by the cache.
    StorageImpl *m_storage = nullptr;
};
