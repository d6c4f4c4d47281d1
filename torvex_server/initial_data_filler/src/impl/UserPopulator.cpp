/*
 * Creates the initial administrator, if allowed, and then the generated users in batches. Password
 * verifiers are computed ahead on pool threads, while users are stored on the main thread. A tick
 * whose verifiers are not all ready creates nothing and leaves the batch to a later tick.
 * Verifiers are kept by password, so characters that come round again reuse them, and repeated
 * user names get a number.
 */
#include "impl/UserPopulator.h"

#include "Engine.h"
#include "InitialDataFiller.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/TestDataFillerContext.h"
#include "misc/FileUtil.h"
#include "misc/Percentage.h"
#include "users/PasswordVerifier.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QThreadPool>

#include <atomic>

namespace initial_data_filler_impl {

namespace {

constexpr qint64 UsersPerTick = 1000;

} // namespace

// Written by one pool task, read on the main thread once ready.
struct UserPopulator::PendingVerifier
{
    // Set after verifier is written and checked before it is read; this order is what makes the
    // plain string readable from the other thread.
    std::atomic<bool> isReady = false;
    QString verifier;
};

UserPopulator::UserPopulator(TestDataFillerContext *context)
    : TimedPopulator(context, 10)
    , m_characters(context->config().m_charactersDirs, context->random())
    , m_totalGeneratedUsers(context->config().m_totalNumberOfUsers)
{
}

UserPopulator::~UserPopulator()
{
    // True only when the populator is destroyed before its total is reached; a finished run logs
    // nothing here.
    if (m_generatedUsersMade < m_totalGeneratedUsers)
        qInfo().nospace() << "Test data filler stopped: " << m_usersMade << " users made, " << m_generatedUsersMade
                          << " of " << m_totalGeneratedUsers << " generated users.";
}

bool UserPopulator::prepare()
{
    const InitialAccountsSettings &settings = m_context->accountsSettings();
    const QString refusal = initialAdministratorRefusal(m_context->engine(), settings);
    // Without a verifier no administrator is created, but the generated users still are.
    if (refusal.isEmpty())
        m_administratorVerifier = verifierOf(settings.m_administratorPassword);
    else
        qWarning().noquote() << refusal;
    // The result does not matter yet: the call gets the jobs going before the first tick.
    prepareVerifiers(UsersPerTick);
    return true;
}

void UserPopulator::createNextBatchOfUsers()
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    const qint64 total = m_context->config().m_totalNumberOfUsers;
    const qint64 sliceSize = qBound<qint64>(0, total - m_generatedUsersMade, UsersPerTick);
    // prepareVerifiers() comes first in the condition, so each tick starts the jobs still lacking,
    // even while the administrator's is awaited.
    if (!prepareVerifiers(sliceSize) || (m_administratorVerifier && !m_administratorVerifier->isReady))
        return;

    if (m_administratorVerifier) {
        const InitialAccountsSettings &settings = m_context->accountsSettings();
        createUser({settings.m_administratorUserName, settings.m_administratorNickname, QString()},
                   m_administratorVerifier->verifier, true);
        // Cleared so that later ticks do not create the administrator again.
        m_administratorVerifier.reset();
    }
    // The extra round at i == sliceSize only checks for the end. With a total of 2500 the third
    // tick creates 500 users and finishes in the same tick; with a total of 0 it finishes without
    // a generated user.
    for (qint64 i = 0; i <= sliceSize; ++i) {
        if (m_generatedUsersMade >= total) {
            finishTicking();
            break;
        }
        if (i == sliceSize)
            break;
        const Character character = m_characters.next();
        // The verifier is there because prepareVerifiers() has looked at this batch's names, which
        // relies on next() giving the characters in the order peek() showed them.
        createUser(character, m_verifiers.value(character.userName)->verifier, false);
        ++m_generatedUsersMade;
    }
    qDebug().nospace().noquote() << m_usersMade << " users created; " << formatPercentage(m_usersMade, total)
                                 << ", elapsed: " << stopwatch.elapsed() << " millis";
}

bool UserPopulator::prepareVerifiers(qsizetype sliceSize)
{
    bool isReady = true;
    // The characters repeat, so no more than one round of them is ever looked at.
    const qsizetype ahead = qMin(2 * UsersPerTick, qMax<qsizetype>(m_characters.size(), 1));
    // Looks up to two batches ahead, so the next batch is being computed while this one is stored;
    // only the first sliceSize offsets decide the result. With 300 characters it stops at 300,
    // which covers a batch of 1000 that repeats them.
    for (qsizetype offset = 0; offset < ahead; ++offset) {
        const QString password = m_characters.peek(offset).userName;
        auto verifier = m_verifiers.value(password);
        if (!verifier) {
            verifier = verifierOf(password);
            m_verifiers.insert(password, verifier);
        }
        if (offset < sliceSize && !verifier->isReady)
            isReady = false;
    }
    return isReady;
}

std::shared_ptr<UserPopulator::PendingVerifier> UserPopulator::verifierOf(const QString &password)
{
    auto pending = std::make_shared<PendingVerifier>();
    // The job shares ownership of the result and does not touch the populator, so it can end after
    // the populator is gone.
    PasswordVerifierThreadPool::startOwnJob("test data users", [pending, password] {
        pending->verifier = PasswordVerifier::fromPassword(password);
        pending->isReady = true;
    });
    return pending;
}

void UserPopulator::createUser(const Character &character, const QString &verifier, bool isAdmin)
{
    // The first "blue" keeps its name, the second becomes "blue1" with " 1" after the nickname.
    // The password stays that of the plain name. The administrator is counted here too, so a
    // character of the same name gets a number.
    const int uses = m_userNameUses.value(character.userName);
    m_userNameUses.insert(character.userName, uses + 1);
    UserProperties properties;
    QString userName = character.userName;
    properties.m_nickname = character.nickname;
    if (uses > 0) {
        userName += QString::number(uses);
        properties.m_nickname += QLatin1Char(' ') + QString::number(uses);
    }
    ++m_usersMade;

    Engine *engine = m_context->engine();
    // The user table refuses a taken name by an exception; "blue1" may be a picture's name as well.
    if (!engine->userEngine()->findUserByUserName(userName).isNull()) {
        // The name has used up its turn, so the batch goes on with the next character instead of
        // trying again.
        qWarning() << "User name taken, user not created:" << userName;
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 userId = engine->userEngine()->nextUserId();
    engine->userEngine()->createUser(
        User(userId, userName, verifier, UserStatus::Active, isAdmin, properties, now, now));
    QByteArray picture;
    if (!character.picturePath.isEmpty() && FileUtil::readAll(character.picturePath, &picture) && !picture.isEmpty())
        engine->userPictureEngine()->setUserPicture(userId, picture, UserPictureProperties());
}

} // namespace initial_data_filler_impl
