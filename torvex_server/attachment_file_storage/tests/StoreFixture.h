#pragma once

#include "AttachmentFileStorage.h"
#include "AttachmentFileStorageOwner.h"
#include "attachments/Attachment.h"

#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class StorageCache;
namespace engine_impl {
class EngineImpl;
}

// One progress message as the fake server object saw it.
struct SentMessage
{
    qint64 roomId = 0;
    int type = 0;
    qint64 attachmentId = 0;
    qint64 bytes = 0;

    bool operator==(const SentMessage &other) const = default;
};

void PrintTo(const SentMessage &message, std::ostream *os);

// The server object as the store sees it: an attachments directory, an engine, and the room members' connections,
// which record what they were sent.
class FakeOwner : public QObject, public AttachmentFileStorageOwner
{
public:
    FakeOwner(const QString &attachmentsDirPath, Engine *engine);

    QString attachmentsDirPath() const override { return m_attachmentsDirPath; }
    Engine *engine() const override { return m_engine; }
    void sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message) override;

    QList<SentMessage> m_sent;

private:
    QString m_attachmentsDirPath;
    Engine *m_engine;
};

// A real engine over the real storage cache on a fresh database; users 1 and 2, rooms 10 and 20, text messages 100
// (user 1, room 10, created at 1), 101 (user 2, room 10, at 50) and 200 (user 1, room 20, at 1). The attachments
// directory is not created: the store makes it on its first write.
class StoreFixture : public testing::Test
{
protected:
    StoreFixture();
    ~StoreFixture() override;

    Engine &engine();
    AttachmentFileStorage &store() { return *m_store; }
    QString root() const { return m_folder.filePath(QStringLiteral("attachments")); }
    QString databasePath() const { return m_folder.filePath(QStringLiteral("torvex.db")); }
    // Engine, owner and store on the database; closing commits, so that another program may change the file.
    StorageCache *openEngine();
    void closeEngine();

    // An attachment in state 8 on the message (100, room 10, unless given), in the message's room.
    void addAttachment(qint64 attachmentId, qint64 fileSize, const QByteArray &checksum,
                       qint64 textMessageId = 100);
    Attachment attachment(qint64 attachmentId);
    // Runs the event loop until the attachment's state is the one given (or 20 s pass).
    bool waitForState(qint64 attachmentId, AttachmentState state);
    // Runs the event loop until the turn's writes are committed.
    static void finishTurn();
    // Runs deferred deletions, so that files the pool let go are closed.
    static void processDeferredDeletes();
    // Every file and directory under the root, relative, sorted.
    QStringList entriesUnderRoot() const;
    static QByteArray sha1(const QByteArray &data);

    QTemporaryDir m_folder;
    engine_impl::EngineImpl *m_engine = nullptr;
    FakeOwner *m_owner = nullptr;
    AttachmentFileStorage *m_store = nullptr;
};
