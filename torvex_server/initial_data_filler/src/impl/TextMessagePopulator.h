#pragma once

#include "impl/TimedPopulator.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class TextMessage;

namespace initial_data_filler_impl {

class TextSource;

// One more than the configured number of text messages, 1000 a tick, spread over the past year in the rooms that
// have members, with read marks, threads and issues.
class TextMessagePopulator : public TimedPopulator
{
    Q_OBJECT

public:
    explicit TextMessagePopulator(TestDataFillerContext *context);
    ~TextMessagePopulator() override;

    void createTextMessage(const QString &text);
    // The next message with all its draws, not yet stored.
    TextMessage buildTextMessage(const QString &text);
    qint64 pickRoomId();
    qint64 pickParentTextMessageId(qint64 roomId);
    // lowest to highest distinct members of the room, ascending.
    QList<qint64> randomRoomMemberIds(qint64 roomId, qint32 lowest, qint32 highest);
    void turnIntoIssue(TextMessage *textMessage);

private:
    struct RoomState
    {
        QList<qint64> memberIds;
        // The latest top-level messages made here, oldest first.
        QList<qint64> topLevelIds;
        // The top-level messages that lately got a reply, oldest first.
        QList<qint64> discussionIds;
    };

    bool prepare() override;
    void tick() override { createNext1000TextMessages(); }
    void createNext1000TextMessages();
    qint64 sevenDaysDraw();

    std::unique_ptr<TextSource> m_textSource;
    qint64 m_count = 0;
    // Shuffled; rooms without members are left out, since a message needs a sender.
    QList<qint64> m_roomIds;
    QHash<qint64, RoomState> m_rooms;
};

} // namespace initial_data_filler_impl
