#include "DirectoryTestEngine.h"

#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "impl/EngineImpl.h"
#include "storage_cache/StorageCache.h"
#include "users/PasswordVerifier.h"

#include <QEventLoop>
#include <QTimer>

DirectoryTestEngine::DirectoryTestEngine()
{
    PasswordVerifier::setCostParameters({8, 1, 1});
    auto *storage = new StorageImpl(m_folder.filePath(QStringLiteral("torvex.db")), nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(StorageCache::create(storage, nullptr), nullptr);
}

DirectoryTestEngine::~DirectoryTestEngine()
{
    m_engine.reset();
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
}

Engine *DirectoryTestEngine::engine()
{
    return m_engine.get();
}

void DirectoryTestEngine::setDirectoryServerOptions(const DirectoryServerOptions &options)
{
    m_engine->serverPropertyEngine()->setDirectoryServerOptions(options);
}

void DirectoryTestEngine::finishTurn()
{
    // Zero-interval timers fire in the order they were started, so the commit timer comes before this one.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

DirectoryFieldMapping DirectoryTestEngine::fieldMapping()
{
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("givenName"));
    mapping.setAttributeName(UserPropertyKey::LastName, QStringLiteral("sn"));
    mapping.setAttributeName(UserPropertyKey::Nickname, QStringLiteral("displayName"));
    mapping.setAttributeName(UserPropertyKey::DateOfBirth, QStringLiteral("carLicense"));
    mapping.setAttributeName(UserPropertyKey::JobTitle, QStringLiteral("title"));
    mapping.setAttributeName(UserPropertyKey::PhoneNumbers, QStringLiteral("telephoneNumber"));
    mapping.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    mapping.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("jpegPhoto"));
    return mapping;
}

DirectoryServerOptions DirectoryTestOptions::toOptions() const
{
    return DirectoryServerOptions(isDirectoryServerEnabled, HostPort(QStringLiteral("127.0.0.1"), port), false, adminDn,
        adminPassword, baseDn, QStringLiteral("uid"), isUserSyncEnabled, syncIntervalMillis,
        DirectoryTestEngine::fieldMapping());
}
