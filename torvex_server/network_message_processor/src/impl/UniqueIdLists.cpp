#include "impl/UniqueIdLists.h"

#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "messages/sync/TextMessagesRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "messages/sync/UsersByUserIdsRequest.h"
#include "messages/text_messages/SendNudgeRequest.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace network_message_processor_impl {

using namespace client_server_protocol;

namespace {

struct IdListOutcome
{
    std::unique_ptr<NetworkMessage> copy;
    QString refusal;
};

// One list's pass: the list itself while no id repeats (shared, not copied), else the distinct ids in the order
// first sent. Stops at the first id past the bound, so a long list of distinct ids costs no more than the bound.
class DistinctIds
{
public:
    explicit DistinctIds(const QList<qint64> &ids)
    {
        QSet<qint64> seen;
        seen.reserve(std::min(ids.size(), UniqueIdLists::MaxIds + 1));
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const qint64 id = ids.at(i);
            if (seen.contains(id)) {
                if (!m_hasRepeats) {
                    m_hasRepeats = true;
                    m_ids = ids.first(i);
                }
                continue;
            }
            if (seen.size() == UniqueIdLists::MaxIds) {
                m_isOverBound = true;
                return;
            }
            seen.insert(id);
            if (m_hasRepeats)
                m_ids.append(id);
        }
        if (!m_hasRepeats)
            m_ids = ids;
    }

    bool isOverBound() const { return m_isOverBound; }
    bool hasRepeats() const { return m_hasRepeats; }
    const QList<qint64> &ids() const { return m_ids; }

private:
    QList<qint64> m_ids;
    bool m_hasRepeats = false;
    bool m_isOverBound = false;
};

QString refusalOf(const NetworkMessage &message, qsizetype sentIds)
{
    return QStringLiteral("%1 holds a list of %2 ids, more than the %3 distinct ids taken.")
        .arg(message.type().name())
        .arg(sentIds)
        .arg(UniqueIdLists::MaxIds);
}

// The rule of a message whose constructor takes the request id and then the fields its accessors give, in this
// order: every field that is a list of ids passes through DistinctIds, every other one is copied as it is.
template <class Message, auto... accessors>
IdListOutcome takeOnce(const NetworkMessage &networkMessage)
{
    const auto &message = static_cast<const Message &>(networkMessage);
    IdListOutcome outcome;
    bool hasRepeats = false;
    const auto pass = [&](const auto &value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, QList<qint64>>) {
            if (!outcome.refusal.isEmpty())
                return value;
            const DistinctIds distinct(value);
            if (distinct.isOverBound())
                outcome.refusal = refusalOf(message, value.size());
            hasRepeats = hasRepeats || distinct.hasRepeats();
            return distinct.ids();
        } else {
            return value;
        }
    };
    // Braces evaluate the fields in order.
    const std::tuple fields{pass((message.*accessors)())...};
    if (outcome.refusal.isEmpty() && hasRepeats) {
        outcome.copy = std::apply(
            [&](const auto &...values) { return std::make_unique<Message>(message.requestId(), values...); }, fields);
    }
    return outcome;
}

// The read times go with their ids, and a repeated id keeps the time of its last occurrence, as the handler
// takes it. Read times that do not match the ids in number stay as sent: the handler refuses them.
IdListOutcome readTimestamps(const NetworkMessage &networkMessage)
{
    using Request = SetTextMessagesReadTimestampsRequest;
    const auto &message = static_cast<const Request &>(networkMessage);
    const QList<qint64> &ids = message.textMessageIds();
    const QList<qint64> &times = message.readTimestamps();
    const DistinctIds distinct(ids);
    if (distinct.isOverBound())
        return {nullptr, refusalOf(message, ids.size())};
    if (!distinct.hasRepeats() || (!times.isEmpty() && times.size() != ids.size()))
        return {};
    if (times.isEmpty())
        return {std::make_unique<Request>(message.requestId(), distinct.ids(), times), QString()};
    QHash<qint64, qint64> lastTimes;
    lastTimes.reserve(distinct.ids().size());
    for (qsizetype i = 0; i < ids.size(); ++i)
        lastTimes.insert(ids.at(i), times.at(i));
    QList<qint64> distinctTimes;
    distinctTimes.reserve(distinct.ids().size());
    for (const qint64 id : distinct.ids())
        distinctTimes.append(lastTimes.value(id));
    return {std::make_unique<Request>(message.requestId(), distinct.ids(), distinctTimes), QString()};
}

using IdListRule = IdListOutcome (*)(const NetworkMessage &networkMessage);
using Type = NetworkMessageType;

struct IdListRow
{
    Type::Value type;
    IdListRule rule;
};

#define TORVEX_ID_LISTS(Message, ...) {Type::Message, &takeOnce<Message, __VA_ARGS__>}

// Every message a client sends that holds lists of ids; each row lists the constructor's fields in order.
const IdListRow kIdListRows[] = {
    TORVEX_ID_LISTS(PresenceStatusesRequest, &PresenceStatusesRequest::userIds),
    TORVEX_ID_LISTS(RoomsByRoomIdsRequest, &RoomsByRoomIdsRequest::roomIds),
    TORVEX_ID_LISTS(UsersByUserIdsRequest, &UsersByUserIdsRequest::userIds),
    TORVEX_ID_LISTS(AttachmentsRequest, &AttachmentsRequest::attachmentIds),
    TORVEX_ID_LISTS(TextMessagesRequest, &TextMessagesRequest::textMessageIds),
    TORVEX_ID_LISTS(UserThumbnailsRequest, &UserThumbnailsRequest::userIds),
    TORVEX_ID_LISTS(SendNudgeRequest, &SendNudgeRequest::roomId, &SendNudgeRequest::userIds),
    {Type::SetTextMessagesReadTimestampsRequest, &readTimestamps},
    TORVEX_ID_LISTS(SetRemoteControlEnabledRequest, &SetRemoteControlEnabledRequest::roomId,
                    &SetRemoteControlEnabledRequest::enabledUserIds),
    TORVEX_ID_LISTS(SetIssueAssigneesRequest, &SetIssueAssigneesRequest::textMessageId,
                    &SetIssueAssigneesRequest::issueAssigneesUserIds),
    TORVEX_ID_LISTS(SetUserIntercomSummaryRequest, &SetUserIntercomSummaryRequest::listenInRoomIds,
                    &SetUserIntercomSummaryRequest::talkToRoomIds, &SetUserIntercomSummaryRequest::watchVideoInRoomIds,
                    &SetUserIntercomSummaryRequest::streamVideoToRoomIds),
    TORVEX_ID_LISTS(AddUserToPublicRoomsRequest, &AddUserToPublicRoomsRequest::userId,
                    &AddUserToPublicRoomsRequest::roomIds),
};

#undef TORVEX_ID_LISTS

IdListRule idListRuleOf(Type type)
{
    const auto row = std::find_if(std::begin(kIdListRows), std::end(kIdListRows),
                                  [type](const IdListRow &candidate) { return candidate.type == type.value(); });
    return row == std::end(kIdListRows) ? nullptr : row->rule;
}

} // namespace

UniqueIdLists::UniqueIdLists(const NetworkMessage &networkMessage)
    : m_message(networkMessage)
{
    if (const IdListRule rule = idListRuleOf(networkMessage.type())) {
        IdListOutcome outcome = rule(networkMessage);
        m_copy = std::move(outcome.copy);
        m_refusal = std::move(outcome.refusal);
    }
}

} // namespace network_message_processor_impl
