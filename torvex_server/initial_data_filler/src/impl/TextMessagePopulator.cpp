/*
 * Makes test messages in batches and spreads them over the past year. The constructor takes a
 * snapshot of the rooms and their members, so both have to be stored before it runs. Each tick
 * takes texts from the TextSource, builds a message for a drawn room and stores it before the next
 * one is built. The state kept per room lets later messages reply to earlier ones; replies go only
 * to top-level messages, so threads are one level deep.
 */
#include "impl/TextMessagePopulator.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/RandomDraws.h"
#include "impl/TestDataFillerContext.h"
#include "impl/TextSource.h"
#include "misc/Percentage.h"
#include "misc/RandomValues.h"
#include "text_messages/TextMessage.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cmath>

namespace initial_data_filler_impl {

namespace {

constexpr int MessagesPerTick = 1000;
// 365 days, as a double because it is scaled by a fraction.
constexpr double YearMillis = 31536000000.0;
constexpr quint64 SevenDaysMillis = 604800000;
constexpr qint64 HourMillis = 3600000;
constexpr qsizetype MaxTopLevelIds = 100;
constexpr qsizetype MaxDiscussionIds = 50;

void appendKeepingLast(QList<qint64> *ids, qint64 id, qsizetype maxSize)
{
    // The oldest ids sit in front and are dropped first: a 101st id with a maximum of 100 pushes
    // out one.
    ids->append(id);
    if (ids->size() > maxSize)
        ids->remove(0, ids->size() - maxSize);
}

} // namespace

TextMessagePopulator::TextMessagePopulator(TestDataFillerContext *context)
    : TimedPopulator(context, 10)
{
    Engine *engine = context->engine();
    for (const qint64 roomId : engine->roomEngine()->selectAllRooms().roomIds()) {
        const FlatSet<qint64> memberIds = engine->userToRoomRelationEngine()->userIdsByRoomId(roomId);
        if (memberIds.isEmpty())
            continue;
        m_roomIds.append(roomId);
        m_rooms.insert(roomId, {memberIds.values(), {}, {}});
    }
    // pickRoomId() favours the front, so this order decides which rooms become the busy ones.
    shuffle(&m_roomIds, context->random());
}

TextMessagePopulator::~TextMessagePopulator() = default;

bool TextMessagePopulator::prepare()
{
    // With a negative total the run goes on even without rooms: the first tick finishes before it
    // picks a room.
    if (m_roomIds.isEmpty() && m_context->config().m_totalNumberOfTextMessages >= 0) {
        qWarning() << "No room with members; no test text messages are made.";
        finishTicking();
        return false;
    }
    m_textSource = std::make_unique<TextSource>(m_context->config().m_textsDirs);
    return true;
}

void TextMessagePopulator::createNext1000TextMessages()
{
    const qint64 total = m_context->config().m_totalNumberOfTextMessages;
    for (int i = 0; i < MessagesPerTick; ++i) {
        // Steps 0 to total each make a message. For a total of 2500 the third tick makes steps
        // 2000 to 2500 and finishes at step 2501. m_count is already one ahead of step when
        // buildTextMessage() uses it for the date.
        const qint64 step = m_count++;
        if (step > total) {
            finishTicking();
            return;
        }
        createTextMessage(m_textSource->nextText());
    }
    qDebug().noquote() << m_count << "text messages created; " << formatPercentage(m_count, total);
}

void TextMessagePopulator::createTextMessage(const QString &text)
{
    m_context->engine()->textMessageEngine()->createTextMessage(buildTextMessage(text));
}

TextMessage TextMessagePopulator::buildTextMessage(const QString &text)
{
    QRandomGenerator *random = m_context->random();
    Engine *engine = m_context->engine();
    const qint64 total = m_context->config().m_totalNumberOfTextMessages;
    // With a total of 1000 the first message has m_count 1 and is dated 0.999 of a year back,
    // about 364.6 days; the one with m_count 1000 is dated now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Evenly from a year ago to now in the order made; with no total the one message is made now.
    const qint64 created = total == 0 ? now : qint64(now - (1.0 - double(m_count) / double(total)) * YearMillis);
    // Each later time starts from the one before, so created <= edited <= lastModified holds.
    qint64 edited = created;
    if (randomChance(0.2, random))
        edited += sevenDaysDraw();
    qint64 lastModified = edited;
    if (randomChance(0.2, random))
        lastModified += sevenDaysDraw();

    const qint64 roomId = pickRoomId();
    TextMessageProperties properties;
    properties.m_lastEditedUtcMillis = edited;
    // Readers read within the hour, never after now, and at created when that is not before now.
    const qint64 readWindow = std::max(created + 1, std::min(created + HourMillis, now)) - created;
    // The window is at least 1 ms, so the draw has a valid bound. A message from 10 minutes ago
    // has a window of 600000 and gets marks 0 to 599999 ms after its creation. About 2 % of the
    // members get no mark and so have not read it.
    for (const qint64 memberId : m_rooms[roomId].memberIds) {
        if (randomChance(0.02, random))
            continue;
        properties.m_textMessageReadTimestamps.insert(memberId, created + qint64(random->bounded(quint64(readWindow))));
    }
    // 0 means top level. The parent is picked before this message's own id is remembered, so it
    // cannot become its own parent.
    const qint64 parentId = randomChance(0.5, random) ? pickParentTextMessageId(roomId) : 0;
    const QList<qint64> senderIds = randomRoomMemberIds(roomId, 1, 1);
    const qint64 senderId = senderIds.isEmpty() ? -1 : senderIds.first();

    TextMessage message(engine->textMessageEngine()->nextTextMessageId(), senderId, roomId, parentId,
                        TextMessageType::Regular, TextMarkupType::TextPlain, text, properties, created, lastModified);
    // Replies are neither remembered as parents nor turned into issues. The id is remembered
    // before the message is stored, so a caller has to store it before building the next.
    if (parentId == 0) {
        appendKeepingLast(&m_rooms[roomId].topLevelIds, message.textMessageId(), MaxTopLevelIds);
        if (randomChance(0.2, random))
            turnIntoIssue(&message);
    }
    return message;
}

qint64 TextMessagePopulator::pickRoomId()
{
    // The cube favours the front of the shuffled list: its first tenth gets about 46 % of the messages.
    const double u = m_context->random()->generateDouble();
    // generateDouble() stays below 1, so the index stays below the size: with 8 rooms a draw of
    // 0.5 gives 8 * 0.125 = 1. The list must not be empty.
    return m_roomIds[qsizetype(std::floor(double(m_roomIds.size()) * u * u * u))];
}

qint64 TextMessagePopulator::pickParentTextMessageId(qint64 roomId)
{
    QRandomGenerator *random = m_context->random();
    RoomState &room = m_rooms[roomId];
    // Nine times out of ten a running discussion goes on. While the room has none, that case
    // returns 0 and the message becomes top level, so a first discussion starts only through the
    // other case.
    const QList<qint64> &chosen = randomChance(0.1, random) ? room.topLevelIds : room.discussionIds;
    if (chosen.isEmpty() || room.topLevelIds.isEmpty())
        return 0;
    qint64 parentId = chosen[randomIndex(random, chosen.size())];
    // A discussion may have left the latest top-level messages since.
    if (!room.topLevelIds.contains(parentId))
        parentId = room.topLevelIds[randomIndex(random, room.topLevelIds.size())];
    if (!room.discussionIds.contains(parentId))
        appendKeepingLast(&room.discussionIds, parentId, MaxDiscussionIds);
    return parentId;
}

QList<qint64> TextMessagePopulator::randomRoomMemberIds(qint64 roomId, qint32 lowest, qint32 highest)
{
    const QList<qint64> &memberIds = m_rooms[roomId].memberIds;
    if (highest <= 0 || memberIds.isEmpty())
        return {};
    QRandomGenerator *random = m_context->random();
    const qsizetype count = qMin<qsizetype>(randomInRange(random, lowest, highest), memberIds.size());
    // A drawn member that is taken already is drawn again: uniform among those not yet taken, without a copy of
    // a large room's member list.
    QList<qint64> chosen;
    // Ends because count is capped at the member count and the members, taken from a set, are
    // distinct. In a room of 3, a draw of 5 gives all 3.
    while (chosen.size() < count) {
        const qint64 memberId = memberIds[randomIndex(random, memberIds.size())];
        if (!chosen.contains(memberId))
            chosen.append(memberId);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void TextMessagePopulator::turnIntoIssue(TextMessage *textMessage)
{
    QRandomGenerator *random = m_context->random();
    // A changed copy goes back into the message, so the read marks and the edit time set earlier
    // are kept.
    TextMessageProperties properties = textMessage->properties();
    const QList<IssueType> &issueTypes = IssueType::allValues();
    const QList<IssueStatus> &issueStatuses = IssueStatus::allValues();
    properties.m_issueType = issueTypes[randomIndex(random, issueTypes.size())];
    properties.m_issueStatus = issueStatuses[randomIndex(random, issueStatuses.size())];
    properties.m_issueAssignees = randomRoomMemberIds(textMessage->roomId(), 0, 5);
    textMessage->setTextMessageType(TextMessageType::Issue);
    textMessage->setProperties(properties);
}

qint64 TextMessagePopulator::sevenDaysDraw()
{
    // Scales a 32-bit draw to 0 up to just under seven days: 2^31 gives 302400000 ms, or 3.5 days.
    // The product stays below 2^62, so it fits in 64 bits.
    return qint64((quint64(m_context->random()->generate()) * SevenDaysMillis) >> 32);
}

} // namespace initial_data_filler_impl
