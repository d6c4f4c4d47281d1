/*
 * Builds storage, cache and engine lazily in one go and tears them down through the engine alone.
 * The two raw pointers are only views into what the engine owns, valid exactly while it is open.
 */
#include "TemporaryEngine.h"

#include "Engine.h"
#include "StorageImpl.h"
#include "impl/EngineImpl.h"
#include "storage_cache/StorageCache.h"

#include <QEventLoop>
#include <QTimer>

TemporaryEngine::TemporaryEngine() = default;

TemporaryEngine::~TemporaryEngine()
{
    close();
}

QString TemporaryEngine::databaseFilePath() const
{
    return m_storageDir.filePath(QStringLiteral("torvex_server_database_v9.db"));
}

QString TemporaryEngine::attachmentsDir() const
{
    return m_storageDir.filePath(QStringLiteral("attachments"));
}

Engine &TemporaryEngine::engine()
{
    if (!m_engine) {
        m_storage = new StorageImpl(databaseFilePath(), nullptr);
        m_storageCache = StorageCache::create(m_storage, nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_storageCache, nullptr);
    }
    return *m_engine;
}

StorageCache &TemporaryEngine::storageCache()
{
    // Called for its side effect: it opens the engine if needed, so that the pointer below is set.
    engine();
    return *m_storageCache;
}

void TemporaryEngine::close()
{
    m_engine.reset();
    // Both objects went with the engine, so the pointers are cleared; the next engine() call sets
    // them again on the same directory.
    m_storageCache = nullptr;
    m_storage = nullptr;
}

void TemporaryEngine::setCommitPaused(bool paused)
{
    engine();
    m_storage->setCommitPaused(paused);
}

bool TemporaryEngine::commitNow()
{
    engine();
    return m_storage->commitNow();
}

void TemporaryEngine::finishTurn()
{
    // Zero-interval timers fire in the order they were started, so the commit timer comes before this one.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}
