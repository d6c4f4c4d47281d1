/*
 * Opens a storage on first use and fills it with rows, either through the DAOs or straight into
 * the file with the sqlite3 program. Rows from the DAOs belong to the turn's open transaction and
 * reach the file once finishTurn() lets the commit run, while planted rows bypass that
 * transaction. The user and room builders derive their values from the arguments, so a test can
 * build the expected object a second time.
 */
#include "StorageFixture.h"

#include "SqliteCli.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "users/PasswordVerifier.h"

#include <QEventLoop>
#include <QTimer>

StorageFixture::StorageFixture()
{
    // Has to come before the first secretVerifier() call, whose result is kept for the rest of the
    // process.
    PasswordVerifier::setCostParameters({8, 1, 1});
}

StorageImpl &StorageFixture::storage()
{
    // Also opens the storage again after closeStorage(), on the same file.
    if (!m_storage)
        m_storage = std::make_unique<StorageImpl>(databasePath(), nullptr);
    return *m_storage;
}

void StorageFixture::reopenStorage()
{
    // The old storage must be gone before the new one opens, since both use the same path and with
    // it the same connection name.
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
    // User 1 gets 1001 and 2001 here, so swapping the two values would show in a comparison.
    return User(userId, userName, secretVerifier(), UserStatus::Suspended, isAdmin, properties, 1000 + userId,
                2000 + userId);
}

const QString &StorageFixture::secretVerifier()
{
    // Computed once, so two users built from the same arguments carry the same string and compare
    // equal.
    static const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("secret"));
    return verifier;
}

Room StorageFixture::testRoom(qint64 roomId)
{
    RoomProperties properties;
    properties.m_autoAddNewUsersToThisRoom = true;
    return Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), properties, 5000 + roomId,
                6000 + roomId);
}

void StorageFixture::addUsers(const QList<qint64> &userIds)
{
    for (qint64 userId : userIds)
        storage().userDao()->insertUser(testUser(userId, QStringLiteral("user%1").arg(userId)));
}

void StorageFixture::addRooms(const QList<qint64> &roomIds)
{
    for (qint64 roomId : roomIds)
        storage().roomDao()->insertRoom(testRoom(roomId));
}

void StorageFixture::plantAttachments(const QList<qint64> &attachmentIds)
{
    // Opening the storage creates the tables for the insert below. SQLite admits one writer at a
    // time, so an uncommitted write of the storage would stand in the way of the sqlite3 program.
    storage();
    QString sql;
    for (qint64 attachmentId : attachmentIds)
        sql += QStringLiteral("INSERT INTO ATTACHMENT VALUES (%1, 1, 1, 0, 'a.txt', 3, NULL, NULL, 1, 2);").arg(attachmentId);
    SqliteCli(databasePath()).run(sql);
}

void StorageFixture::plantTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId)
{
    storage();
    SqliteCli(databasePath())
        .run(QStringLiteral(
                 "INSERT INTO TEXT_MESSAGE VALUES (%1, %2, %3, 0, 0, 1, 'text', NULL, 1, 2)")
                 .arg(textMessageId)
                 .arg(userId)
                 .arg(roomId));
}
