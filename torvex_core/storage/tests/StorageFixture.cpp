#include "StorageFixture.h"

#include "users/PasswordVerifier.h"

#include <QEventLoop>
#include <QTimer>

StorageFixture::StorageFixture()
{
    PasswordVerifier::setCostParameters({8, 1, 1});
}

StorageImpl &StorageFixture::storage()
{
    if (!m_storage)
        m_storage = std::make_unique<StorageImpl>(databasePath(), nullptr);
    return *m_storage;
}

void StorageFixture::reopenStorage()
{
    m_storage.reset();
    storage();
}

void StorageFixture::finishTurn()
{
    // Zero-interval timers fire in the order they were started, so the commit timer comes before this one.
    // (QTimer::singleShot would post an event instead, which may come before the timers.)
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(0);
    loop.exec();
}

User StorageFixture::testUser(qint64 userId, const QString &userName, bool isAdmin)
{
    UserProperties properties;
    properties.m_title = QStringLiteral("Title of ") + userName;
    properties.setEmailAddress(userName + QStringLiteral("@example.org"));
    return User(userId, userName, secretVerifier(), UserStatus::Suspended, isAdmin, properties, 1000 + userId,
                2000 + userId);
}

const QString &StorageFixture::secretVerifier()
{
    static const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("secret"));
    return verifier;
}
