#include "directory/DirectoryServerSyncRun.h"

#include "Engine.h"
#include "UserEngine.h"
#include "directory/DirectoryServerUserSynchronizerUtil.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "misc/RandomValues.h"
#include "users/PasswordVerifier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

namespace {

// A password nobody knows: the user logs in through the directory, never with it.
QString randomPassword()
{
    return QString::fromLatin1(randomBytes(16).toHex().toUpper());
}

} // namespace

DirectoryServerSyncRun::DirectoryServerSyncRun(Engine *engine, const DirectoryFieldMapping &fieldMapping,
                                               const DirectoryUsers &directoryUsers,
                                               std::function<void()> onFinished, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_fieldMapping(fieldMapping)
    , m_directoryUsers(directoryUsers)
    , m_onFinished(std::move(onFinished))
    , m_nextEntry(m_directoryUsers.cbegin())
    , m_lifeToken(std::make_shared<int>(0))
{
}

DirectoryServerSyncRun::~DirectoryServerSyncRun() = default;

void DirectoryServerSyncRun::start()
{
    // The verifiers are asked for in name order, the order in which the entries are applied.
    UserEngine *userEngine = m_engine->userEngine();
    for (auto entry = m_directoryUsers.cbegin(); entry != m_directoryUsers.cend(); ++entry) {
        if (userEngine->findUserByUserName(entry.key()).isNull()
            && DirectoryServerUserSynchronizerUtil::isSupportedUserName(entry.key()))
            requestVerifier(entry.key());
    }
    scheduleSlice();
}

void DirectoryServerSyncRun::abandon()
{
    m_abandoned = true;
    m_onFinished = nullptr;
    m_lifeToken.reset();
    deleteLater();
}

void DirectoryServerSyncRun::requestVerifier(const QString &userName)
{
    if (m_abandoned || m_requestedVerifiers.contains(userName))
        return;
    m_requestedVerifiers.insert(userName);
    const std::weak_ptr<int> lifeToken = m_lifeToken;
    PasswordVerifierThreadPool::startOwnJob("directory synchronisation", [lifeToken, userName, run = this] {
        if (lifeToken.expired())
            return;
        const QString verifier = PasswordVerifier::fromPassword(randomPassword());
        // The run lives on the main thread and is deleted only there, so the token is checked there too.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [lifeToken, userName, verifier, run] {
                if (!lifeToken.expired())
                    run->onVerifierReady(userName, verifier);
            },
            Qt::QueuedConnection);
    });
}

void DirectoryServerSyncRun::onVerifierReady(const QString &userName, const QString &verifier)
{
    if (m_abandoned)
        return;
    m_readyVerifiers.insert(userName, verifier);
    if (userName == m_awaitedUserName) {
        m_awaitedUserName.clear();
        scheduleSlice();
    }
}

void DirectoryServerSyncRun::scheduleSlice()
{
    if (m_sliceScheduled)
        return;
    m_sliceScheduled = true;
    QTimer::singleShot(0, this, &DirectoryServerSyncRun::runSlice);
}

void DirectoryServerSyncRun::runSlice()
{
    m_sliceScheduled = false;
    QElapsedTimer elapsed;
    elapsed.start();
    // A change this run makes may start the next run, which abandons this one in the middle of a slice.
    while (!m_abandoned && elapsed.elapsed() < kSliceMillis) {
        if (m_nextEntry != m_directoryUsers.cend()) {
            if (!applyNextEntry())
                return;
        } else if (!m_usersSelected) {
            m_users = m_engine->userEngine()->selectAllUsers();
            m_usersSelected = true;
        } else if (m_nextUser < m_users.size()) {
            suspendIfGone(m_users.at(m_nextUser++));
        } else {
            const std::function<void()> onFinished = std::move(m_onFinished);
            m_onFinished = nullptr;
            if (onFinished)
                onFinished();
            return;
        }
    }
    if (!m_abandoned)
        scheduleSlice();
}

bool DirectoryServerSyncRun::applyNextEntry()
{
    const QString &userName = m_nextEntry.key();
    const User existingUser = m_engine->userEngine()->findUserByUserName(userName);
    QString passwordHash;
    if (!existingUser.isNull()) {
        passwordHash = existingUser.passwordHash();
    } else if (DirectoryServerUserSynchronizerUtil::isSupportedUserName(userName)) {
        const auto verifier = m_readyVerifiers.constFind(userName);
        if (verifier == m_readyVerifiers.cend()) {
            // Also when the user was deleted since the run began.
            requestVerifier(userName);
            m_awaitedUserName = userName;
            return false;
        }
        passwordHash = verifier.value();
    }
    m_readyVerifiers.remove(userName);
    DirectoryServerUserSynchronizerUtil(m_engine, userName, passwordHash, m_nextEntry.value(), m_fieldMapping)
        .sync();
    ++m_nextEntry;
    return true;
}

void DirectoryServerSyncRun::suspendIfGone(const User &selectedUser)
{
    const auto isDue = [this](const User &user) {
        // Only Active users: one line and one update when a user leaves the directory, not one per run, and a
        // user whose deletion is under way is left to it.
        return !user.isNull() && user.properties().m_isUserFromDirectoryServer
            && user.status() == UserStatus::Active && !m_directoryUsers.contains(user.userName());
    };
    if (!isDue(selectedUser))
        return;
    // The selection may be some slices old.
    UserEngine *userEngine = m_engine->userEngine();
    const User user = userEngine->findUserByUserId(selectedUser.userId());
    if (!isDue(user))
        return;
    qInfo().noquote() << "Suspending User due to not being in Directory Server, userName: " + user.userName();
    userEngine->updateUser(User(user.userId(), user.userName(), user.passwordHash(), UserStatus::Suspended,
                                user.isAdmin(), user.properties(), user.createdUtcMillis(),
                                QDateTime::currentMSecsSinceEpoch()));
}
