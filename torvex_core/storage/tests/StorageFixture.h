#pragma once

#include "StorageImpl.h"
#include "rooms/Room.h"
#include "users/User.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A storage on a fresh file in a temporary folder, with cheap password verifiers.
class StorageFixture : public testing::Test
{
protected:
    StorageFixture();

    QString databasePath() const { return m_folder.filePath(QStringLiteral("torvex.db")); }
    StorageImpl &storage();
    void reopenStorage();
    void closeStorage() { m_storage.reset(); }

    // Runs the event loop until the turn's transaction has been committed.
    static void finishTurn();

    // A user with every field set apart from the others, and a verifier of the password "secret".
    static User testUser(qint64 userId, const QString &userName, bool isAdmin = false);
    static const QString &secretVerifier();
    static Room testRoom(qint64 roomId);

    // Rows that other rows refer to, written through the storage in this turn.
    void addUsers(const QList<qint64> &userIds);
    void addRooms(const QList<qint64> &roomIds);
    // Attachment rows for the tables that refer to them, planted by the sqlite3 program (it leaves foreign keys
    // off, so their text message and room need not exist).
    void plantAttachments(const QList<qint64> &attachmentIds);
    // A text message row of the given author and room, planted the same way.
    void plantTextMessage(qint64 textMessageId, qint64 userId, qint64 roomId);

    QTemporaryDir m_folder;
    std::unique_ptr<StorageImpl> m_storage;
};
