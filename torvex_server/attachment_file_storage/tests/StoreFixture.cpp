/*
 * Builds a real engine over a temporary database, with a fake owner in place of the server, and
 * takes it down again. The constructor opens the engine and inserts the users, rooms and messages
 * that the tests refer to by fixed ids. A test may call closeEngine and openEngine in between: the
 * database file and the attachments directory stay, while the engine, owner and store are new.
 * Commits and deferred deletions depend on Qt events, so helpers here run them on demand.
 */
#include "StoreFixture.h"

#include "AttachmentEngine.h"
#include "StorageImpl.h"
#include "WaitUntil.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "impl/EngineImpl.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"
#include "rooms/Room.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <ostream>

// gtest finds this overload by argument-dependent lookup and uses it to show messages in failed
// comparisons.
void PrintTo(const SentMessage &message, std::ostream *os)
{
    *os << "(room " << message.roomId << ", type " << message.type << ", id " << message.attachmentId << ", bytes "
        << message.bytes << ")";
}

// The engine is only borrowed, so it has to outlive the owner.
FakeOwner::FakeOwner(const QString &attachmentsDirPath, Engine *engine)
    : m_attachmentsDirPath(attachmentsDirPath)
    , m_engine(engine)
{
}

void FakeOwner::sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message)
{
    SentMessage sent;
    sent.roomId = roomId;
    sent.type = message.type().value();
    // A message of another type is recorded too, with attachment id and bytes left at 0, so a
    // comparison of the whole list notices it.
    if (const auto *progress = dynamic_cast<const client_server_protocol::AttachmentUploadProgressEvent *>(&message)) {
        sent.attachmentId = progress->attachmentId();
        sent.bytes = progress->numberOfBytesDone();
    }
    m_sent.append(sent);
}

StoreFixture::StoreFixture()
{
    // Users and rooms are inserted before the messages, which refer to both by id.
    StorageCache *cache = openEngine();
    // Through the cache's write-through objects, so that the engine sees them at once.
    for (qint64 userId : {1, 2}) {
        cache->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                          QStringLiteral("not a verifier"), UserStatus::Active, false,
                                          UserProperties(), 1001, 2001));
    }
    for (qint64 roomId : {10, 20}) {
        cache->roomDao()->insertRoom(
            Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), RoomProperties(), 5, 6));
    }
    // Message id, author, room, created time.
    const qint64 messages[][4] = {{100, 1, 10, 1}, {101, 2, 10, 50}, {200, 1, 20, 1}};
    for (const auto &message : messages) {
        cache->textMessageDao()->insertTextMessage(
            TextMessage(message[0], message[1], message[2], 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                        QStringLiteral("text"), TextMessageProperties(), message[3], message[3] + 1));
    }
}

StoreFixture::~StoreFixture()
{
    closeEngine();
}

// The cache is returned for the constructor, which fills the tables through it; a test that
// reopens the engine can ignore it.
StorageCache *StoreFixture::openEngine()
{
    auto *storage = new StorageImpl(databasePath(), nullptr);
    StorageCache *cache = StorageCache::create(storage, nullptr);
    m_engine = new engine_impl::EngineImpl(cache, nullptr);
    m_owner = new FakeOwner(root(), m_engine);
    m_store = AttachmentFileStorage::instance(m_owner);
    return cache;
}

void StoreFixture::closeEngine()
{
    // The owner goes first, while the engine it points to still exists, and deletions it leaves
    // pending run before the engine goes. Clearing the pointers afterwards makes a second call
    // harmless, as when the destructor follows a test that has closed the engine itself.
    delete m_owner;
    processDeferredDeletes();
    // The storage goes with the engine and commits the turn's writes.
    delete m_engine;
    m_owner = nullptr;
    m_engine = nullptr;
    m_store = nullptr;
}

void StoreFixture::addAttachment(qint64 attachmentId, qint64 fileSize, const QByteArray &checksum,
                                 qint64 textMessageId)
{
    // Follows the numbering of the fixture's messages: 100 and 101 both give 10 by integer
    // division, 200 gives 20.
    const qint64 roomId = textMessageId / 10;
    m_engine->attachmentEngine()->createAttachment(
        Attachment(attachmentId, textMessageId, roomId, AttachmentState::UploadFromClientToServerInProgress,
                   QStringLiteral("file%1.bin").arg(attachmentId), fileSize, checksum, AttachmentProperties(), 10, 20));
}

Attachment StoreFixture::attachment(qint64 attachmentId)
{
    return m_engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
}

bool StoreFixture::waitForState(qint64 attachmentId, AttachmentState state)
{
    // The attachment is looked up anew on each check, so a change made meanwhile is seen.
    return waitUntil([&] { return attachment(attachmentId).attachmentState() == state; }, 20000);
}

void StoreFixture::finishTurn()
{
    // Zero-interval timers fire in the order they were started, so the commit timer comes before this one.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void StoreFixture::processDeferredDeletes()
{
    // Objects given to deleteLater outside a running event loop would otherwise wait for one. Null
    // stands for all receivers, and the event type leaves other posted events in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList StoreFixture::entriesUnderRoot() const
{
    QStringList entries;
    // Hidden entries count too, so a leftover with a leading dot would show. A root that does not
    // exist gives an empty list.
    QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next().mid(root().size() + 1));
    // The iterator promises no order, and callers compare whole lists.
    entries.sort();
    return entries;
}

QByteArray StoreFixture::sha1(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

Engine &StoreFixture::engine()
{
    return *m_engine;
}
