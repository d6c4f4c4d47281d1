/*
 * Declares the text message part of the engine, where callers enter through the overrides of
 * TextMessageEngine and listeners attach to the engineEvent signal. Creation and update are backed
 * by private helpers that report a refusal as false, while the matching public methods mostly
 * return void, so a refused message shows up in the log and not at the call site. Lookups hand
 * back messages, sets and maps by value, not as pointers or references.
 */
#pragma once

#include "TextMessageEngine.h"
#include "events/EngineEvent.h"

// Forward declarations are enough here because the header only handles pointers to these two
// classes.
class Engine;
class StorageCache;

namespace engine_impl {

// Holds no state of its own: every operation reads the storage cache anew. Steps whose changes must be
// announced go through the sibling engines; each changing operation runs in its own savepoint.
class TextMessageEngineImpl : public TextMessageEngine
{
    Q_OBJECT

public:
    TextMessageEngineImpl(StorageCache *storageCache, Engine *engine);

    qint64 nextTextMessageId() override;
    void createTextMessage(const TextMessage &textMessage) override;
    // The caller passes the message in parts, with no id for the new message itself. The three
    // leading ids share one type, so arguments in the wrong order still compile.
    qint64 createNewTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
                                const QString &text, const TextMessageProperties &properties) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void createOrUpdateTextMessages(const QList<TextMessage> &textMessages) override;
    void deleteTextMessage(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndIdRange(qint64 roomId, const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage findPreviousTextMessageInRoom(qint64 textMessageId) override;
    TextMessage selectLatestTextMessageInRoom(qint64 roomId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override;
    TextMessage lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    // A discussion has no id type of its own in this interface: here and in the other discussion
    // lookups by id, a text message id names it.
    TextMessage lastTextMessageByUserIdInDiscussion(qint64 userId, qint64 textMessageId) override;
    TextMessageSet selectTextMessagesByTextMessageIdsForUser(const FlatSet<qint64> &textMessageIds,
                                                             qint64 userId) override;
    TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                 const TextMessageType &textMessageType) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    QList<qint64> meetingTextMessageIdsByUserId(qint64 userId) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    FlatSet<qint64> discussionTextMessageIds(qint64 textMessageId) override;
    FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInDiscussion(qint64 textMessageId) override;
    // The page size is an input of the hash, so two hashes can be compared only when both used the
    // same textMessagesPerPage.
    QByteArray textMessagePageListHash(qint64 roomId, int textMessagesPerPage) override;
    TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                  int maxTextMessagesLimit) override;
    TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 boundaryTextMessageId, int maxTextMessagesLimit) override;
    TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                qint64 boundaryTextMessageId, int maxTextMessagesLimit) override;
    // The map allows one timestamp for each key, and the reader comes first; the two methods below
    // take no time from the caller.
    void setTextMessageReadTimestamp(qint64 readerUserId, const QMap<qint64, qint64> &readTimestamps) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds, qint64 userId) override;
    void setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId) override;
    FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    qint64 textMessageCount() override;

signals:
    // With a direct connection the receiver sees the emitter's own object, often a temporary, so
    // it must copy whatever it keeps after the slot returns.
    void engineEvent(const EngineEvent &event);

private:
    // Each logs its one Critical line and answers false when refused.
    bool doCreateTextMessage(const TextMessage &textMessage);
    // The non-const reference hands back a second result beside the bool: updateKeysInPlace needs
    // the old message together with the new one.
    bool doUpdateTextMessage(const TextMessage &textMessage, TextMessage &oldTextMessage);
    bool userAndRoomExist(const TextMessage &textMessage);
    // Rewrites the row under its new keys; the attachments follow the message into a new room.
    void updateKeysInPlace(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    // Taking a set means that an id collected twice is still handled once.
    void deleteEach(const FlatSet<qint64> &textMessageIds);

    // Plain pointers, and no destructor is declared to release them: both objects must outlive
    // this engine.
    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
