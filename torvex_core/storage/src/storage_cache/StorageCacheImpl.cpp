/*
 * Puts memory caches in front of a storage's data-access objects and hands them out through the
 * Storage interface. The constructor wires the caches, listens for rollbacks and relation changes,
 * then loads the snapshot an earlier run left. A rollback clears caches before it is passed on,
 * and a relation change makes the text message cache forget unread summaries. The destructor saves
 * a new snapshot, cuts the signals and frees the caches before the storage whose data-access
 * objects they use. A snapshot is a version, the text message cache's payload and a digest of that
 * payload.
 */
#include "storage_cache/StorageCacheImpl.h"

#include "StorageException.h"
#include "enums/LocalDataItemDataType.h"
#include "misc/IncrementalHash.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgListByteForm.h"
#include "serialization/ArgReader.h"
#include "storage_cache/AttachmentCache.h"
#include "storage_cache/AttachmentDownloadTaskCache.h"
#include "storage_cache/AttachmentUploadTaskCache.h"
#include "storage_cache/LocalDataItemCache.h"
#include "storage_cache/RoomCache.h"
#include "storage_cache/ServerPropertyCache.h"
#include "storage_cache/TextMessageCache.h"
#include "storage_cache/UserCache.h"
#include "storage_cache/UserPictureCache.h"
#include "storage_cache/UserToRoomRelationCache.h"

#include <QCryptographicHash>
#include <QDebug>

namespace storage_cache_impl {

namespace {

// Must change whenever the payload's form does: fromByteArray() refuses any other number, and the
// caches then start without the snapshot.
constexpr qint16 kSnapshotVersion = 1;

// OpenSSL's SHA-1 takes a fraction of the toolkit's time over the megabytes of a snapshot.
QByteArray snapshotDigest(QByteArrayView payload)
{
    IncrementalHash hash(QCryptographicHash::Sha1);
    hash.addData(payload);
    return hash.result();
}

} // namespace

StorageCacheImpl::StorageCacheImpl(Storage *storage, QObject *parent)
    : StorageCache(parent)
    , m_storage(storage)
{
    m_storage->setParent(this);
    m_userCache = std::make_unique<UserCache>(m_storage->userDao());
    m_userPictureCache = std::make_unique<UserPictureCache>(m_storage->userPictureDao());
    m_roomCache = std::make_unique<RoomCache>(m_storage->roomDao());
    m_userToRoomRelationCache = std::make_unique<UserToRoomRelationCache>(m_storage->userToRoomRelationDao());
    // Receives this object while it is still being built: the accessors of the caches created
    // below return null until their lines have run, so they may be asked for only later.
    m_textMessageCache = std::make_unique<TextMessageCache>(m_storage->textMessageDao(), this);
    m_attachmentCache = std::make_unique<AttachmentCache>(m_storage->attachmentDao());
    m_attachmentUploadTaskCache = std::make_unique<AttachmentUploadTaskCache>(m_storage->attachmentUploadTaskDao());
    m_attachmentDownloadTaskCache =
        std::make_unique<AttachmentDownloadTaskCache>(m_storage->attachmentDownloadTaskDao());
    m_localDataItemCache = std::make_unique<LocalDataItemCache>(m_storage->localDataItemDao());
    m_serverPropertyCache = std::make_unique<ServerPropertyCache>(m_storage->serverPropertyDao());
    // From here on, relation changes reach userRelationsChanged() and roomRelationsChanged()
    // below.
    m_userToRoomRelationCache->setListener(this);
    // Whatever was cached since the undone writes may no longer be stored; the caches are empty before the
    // receivers of this cache hear of the rollback and read back.
    connect(m_storage, &Storage::transactionRolledBack, this, [this] {
        clearCaches();
        emit transactionRolledBack();
    });
    // A commit needs no work on the caches, since writes reached them as they were made; the
    // signal is only passed on.
    connect(m_storage, &Storage::transactionCommitted, this, &Storage::transactionCommitted);
    // Has to come last: loading uses the local data item and text message caches, and
    // clearCaches() dereferences most of the others.
    loadFromLocalDataItem();
}

StorageCacheImpl::~StorageCacheImpl()
{
    // An exception that leaves a destructor ends the program, so a failed save stops here and the
    // freeing below still runs.
    try {
        saveToLocalDataItem();
    } catch (const StorageException &exception) {
        qCritical().noquote() << "Could not save the storage cache snapshot:" << exception.toString();
    }
    // Deleting the storage commits, and a failed commit announces a rollback: no cache may hear it any more.
    disconnect(m_storage, nullptr, this, nullptr);
    // The listener's callbacks use the text message cache, so they are cut off before it is freed.
    m_userToRoomRelationCache->setListener(nullptr);
    m_userCache.reset();
    m_userPictureCache.reset();
    m_roomCache.reset();
    m_userToRoomRelationCache.reset();
    m_textMessageCache.reset();
    m_attachmentCache.reset();
    m_attachmentUploadTaskCache.reset();
    m_attachmentDownloadTaskCache.reset();
    m_localDataItemCache.reset();
    m_serverPropertyCache.reset();
    // Deleting the child here also takes it off the list of children, so the QObject destructor
    // does not delete it again.
    delete m_storage;
}

UserDao *StorageCacheImpl::userDao()
{
    return m_userCache.get();
}

UserPictureDao *StorageCacheImpl::userPictureDao()
{
    return m_userPictureCache.get();
}

RoomDao *StorageCacheImpl::roomDao()
{
    return m_roomCache.get();
}

UserToRoomRelationDao *StorageCacheImpl::userToRoomRelationDao()
{
    return m_userToRoomRelationCache.get();
}

TextMessageDao *StorageCacheImpl::textMessageDao()
{
    return m_textMessageCache.get();
}

AttachmentDao *StorageCacheImpl::attachmentDao()
{
    return m_attachmentCache.get();
}

AttachmentUploadTaskDao *StorageCacheImpl::attachmentUploadTaskDao()
{
    return m_attachmentUploadTaskCache.get();
}

AttachmentDownloadTaskDao *StorageCacheImpl::attachmentDownloadTaskDao()
{
    return m_attachmentDownloadTaskCache.get();
}

LocalDataItemDao *StorageCacheImpl::localDataItemDao()
{
    return m_localDataItemCache.get();
}

ServerPropertyDao *StorageCacheImpl::serverPropertyDao()
{
    return m_serverPropertyCache.get();
}

UserSessionSnapshotDao *StorageCacheImpl::userSessionSnapshotDao()
{
    // User session snapshots are not cached; callers get the storage's own object.
    return m_storage->userSessionSnapshotDao();
}

const QString &StorageCacheImpl::databaseFilePathName() const
{
    return m_storage->databaseFilePathName();
}

void StorageCacheImpl::openSavepoint()
{
    m_storage->openSavepoint();
}

void StorageCacheImpl::releaseSavepoint()
{
    // The caches already hold what was written since the savepoint, so keeping those writes
    // changes nothing in them.
    m_storage->releaseSavepoint();
}

void StorageCacheImpl::rollBackToSavepoint()
{
    // The storage announces the rollback, and that clears the caches.
    m_storage->rollBackToSavepoint();
}

bool StorageCacheImpl::isTransactionOpen() const
{
    return m_storage->isTransactionOpen();
}

// Runs on a rollback, before a snapshot is read, and again when its payload is refused.
void StorageCacheImpl::clearCaches()
{
    m_userCache->clear();
    m_roomCache->clear();
    m_userToRoomRelationCache->clear();
    m_textMessageCache->clear();
    m_attachmentCache->clear();
    m_attachmentUploadTaskCache->clear();
    m_attachmentDownloadTaskCache->clear();
    m_serverPropertyCache->clear();
}

QString StorageCacheImpl::toString() const
{
    const QStringList texts = {
        m_userCache->toString(),
        m_userPictureCache->toString(),
        m_roomCache->toString(),
        m_userToRoomRelationCache->toString(),
        m_textMessageCache->toString(),
        m_attachmentCache->toString(),
        m_attachmentUploadTaskCache->toString(),
        m_attachmentDownloadTaskCache->toString(),
        m_localDataItemCache->toString(),
        m_serverPropertyCache->toString(),
    };
    return StringUtil::shortClassNameFromFullMethodName(QStringLiteral("storage_cache_impl::StorageCacheImpl::toString"))
        + QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void StorageCacheImpl::saveToLocalDataItem()
{
    // The old items go first, and with them the triggers, so that taking the id (a row change) keeps the new item.
    m_localDataItemCache->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    const QByteArray bytes = toByteArray();
    const qint64 localDataItemId = m_localDataItemCache->nextLocalDataItemId();
    m_localDataItemCache->insertLocalDataItem(LocalDataItem(localDataItemId, LocalDataItemDataType::StorageCache, bytes));
}

UserLookup *StorageCacheImpl::userLookup()
{
    // The user cache is itself the lookup; it stays owned here, so the pointer ends with this
    // object.
    return m_userCache.get();
}

// The result is one ArgList of three items: the version as Int16, then the payload and its digest
// as byte arrays.
QByteArray StorageCacheImpl::toByteArray() const
{
    ArgList version;
    version.addInt16(kSnapshotVersion);
    QByteArray bytes = version.toByteArray();
    // The payload is written in place and hashed where it lies: megabytes are not copied from part to part.
    const qsizetype payloadItem = ArgListByteForm::openByteArrayItem(&bytes);
    m_textMessageCache->appendTo(&bytes);
    // Closed before the digest is appended, so that the digest becomes an item of its own and not
    // part of the payload.
    ArgListByteForm::closeByteArrayItem(&bytes, payloadItem);
    // The slice runs to the end of the bytes, so the digest must be taken while the payload is
    // still the last item. The version item takes 3 bytes and a byte array's tag and count 5, so
    // the payload's content starts at 8.
    const QByteArray digest =
        snapshotDigest(QByteArrayView(bytes).sliced(payloadItem + ArgListByteForm::ByteArrayItemOverhead));
    ArgListByteForm::appendByteArrayItem(&bytes, digest);
    return bytes;
}

bool StorageCacheImpl::fromByteArray(const QByteArray &bytes)
{
    // Clearing comes before any check, so even bytes that are refused at once cost the caches what
    // they held.
    clearCaches();
    ArgReader reader(bytes);
    const qint16 version = reader.readInt16();
    // Checked before the version, because a failed read would otherwise be reported as a wrong
    // version number.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    if (version != kSnapshotVersion) {
        qCritical() << "Wrong serialization version:" << version << ", " << kSnapshotVersion << "expected";
        return false;
    }
    // Both are views, so the reader and the bytes must stay in place until the payload has been
    // read.
    const QByteArrayView payload = reader.readByteArrayView();
    const QByteArrayView digest = reader.readByteArrayView();
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    // Compared before decoding, so damaged content never reaches the text message cache; a digest
    // of another length counts as a mismatch too.
    if (QByteArrayView(snapshotDigest(payload)) != digest) {
        qCritical() << "Checksum mismatch";
        return false;
    }
    if (!m_textMessageCache->fromByteArray(payload)) {
        // The failed read may have filled part of the cache; nothing of a refused snapshot stays
        // behind.
        clearCaches();
        return false;
    }
    return true;
}

void StorageCacheImpl::loadFromLocalDataItem()
{
    const LocalDataItemList items =
        m_localDataItemCache->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1);
    if (items.isEmpty())
        return;
    // Gone before it is read: a snapshot is used at most once, whatever it holds.
    m_localDataItemCache->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    // With several items stored, the last in the list is used and the others are gone with the
    // delete. A refused snapshot costs only time, as the caches fill from the database instead.
    if (!fromByteArray(items.constLast().data()))
        qCritical() << "Can't deserialize StorageCacheImpl, app start may slow down";
}

// Unread summaries depend on which rooms a user belongs to, so the user's are dropped and worked
// out again when next needed.
void StorageCacheImpl::userRelationsChanged(qint64 userId)
{
    m_textMessageCache->unreadTextMessagesSummaryCache().forgetUser(userId);
}

void StorageCacheImpl::roomRelationsChanged(qint64 roomId)
{
    // The same change seen from the room's side: what is held for this room goes, whichever user
    // it concerns.
    m_textMessageCache->unreadTextMessagesSummaryCache().forgetRoom(roomId);
}

} // namespace storage_cache_impl
