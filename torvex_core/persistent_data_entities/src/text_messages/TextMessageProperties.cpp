#include "text_messages/TextMessageProperties.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgMap.h"

namespace {

enum Key : qint16 {
    PriorityKey = 1,
    LastEditedUtcMillisKey = 2,
    TextMessageReadTimestampsKey = 3,
    IssueTypeKey = 4,
    IssueStatusKey = 5,
    IssueAssigneesKey = 6,
    DateTimeDurationKey = 7,
    RepliedToTextMessageIdKey = 8,
    UserReactionsKey = 9,
};

// A missing or mistyped enumeration reads as -1, which fromInt logs and replaces by the fallback.
constexpr qint8 MissingEnumerationNumber = -1;

} // namespace

TextMessageProperties TextMessageProperties::fromByteArray(const QByteArray &bytes)
{
    TextMessageProperties p;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return p;
    p.m_priority = TextMessagePriority::fromInt(map.int8Value(PriorityKey, MissingEnumerationNumber));
    p.m_lastEditedUtcMillis = map.int64Value(LastEditedUtcMillisKey, p.m_lastEditedUtcMillis);
    p.m_textMessageReadTimestamps =
        TextMessageReadTimestamps::fromByteArray(map.byteArrayValue(TextMessageReadTimestampsKey, QByteArray()));
    p.m_issueType = IssueType::fromInt(map.int8Value(IssueTypeKey, MissingEnumerationNumber));
    p.m_issueStatus = IssueStatus::fromInt(map.int8Value(IssueStatusKey, MissingEnumerationNumber));
    p.m_issueAssignees = map.int64VectorValue(IssueAssigneesKey, p.m_issueAssignees);
    p.m_dateTimeDuration = DateTimeDuration::fromByteArray(map.byteArrayValue(DateTimeDurationKey, QByteArray()));
    p.m_repliedToTextMessageId = map.int64Value(RepliedToTextMessageIdKey, p.m_repliedToTextMessageId);
    p.m_userReactions = TextMessageUserReactions::fromByteArray(map.byteArrayValue(UserReactionsKey, QByteArray()));
    return p;
}

QByteArray TextMessageProperties::toByteArray() const
{
    ArgMap map;
    map.insertInt8(PriorityKey, qint8(m_priority.toInt()));
    map.insertInt64(LastEditedUtcMillisKey, m_lastEditedUtcMillis);
    map.insertByteArray(TextMessageReadTimestampsKey, m_textMessageReadTimestamps.toByteArray());
    map.insertInt8(IssueTypeKey, qint8(m_issueType.toInt()));
    map.insertInt8(IssueStatusKey, qint8(m_issueStatus.toInt()));
    map.insertInt64Vector(IssueAssigneesKey, m_issueAssignees);
    map.insertByteArray(DateTimeDurationKey, m_dateTimeDuration.toByteArray());
    map.insertInt64(RepliedToTextMessageIdKey, m_repliedToTextMessageId);
    map.insertByteArray(UserReactionsKey, m_userReactions.toByteArray());
    return map.toByteArray();
}

TextMessageReadTimestamps TextMessageProperties::readTimestampsFromByteArray(const QByteArray &bytes)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return TextMessageReadTimestamps();
    return TextMessageReadTimestamps::fromByteArray(map.byteArrayValue(TextMessageReadTimestampsKey, QByteArray()));
}

QString TextMessageProperties::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TextMessageProperties::toString")));
    builder.add(QStringLiteral("m_priority.name()"), m_priority.name());
    builder.addInt64(QStringLiteral("m_lastEditedUtcMillis"), m_lastEditedUtcMillis);
    builder.add(QStringLiteral("m_textMessageReadTimestamps.toString()"), m_textMessageReadTimestamps.toString());
    builder.add(QStringLiteral("m_issueType.name()"), m_issueType.name());
    builder.add(QStringLiteral("m_issueStatus.name()"), m_issueStatus.name());
    builder.addInt64Vector(QStringLiteral("m_issueAssignees"), m_issueAssignees);
    builder.add(QStringLiteral("m_dateTimeDuration.toDebugString()"), m_dateTimeDuration.toDebugString());
    builder.addInt64(QStringLiteral("m_repliedToTextMessageId"), m_repliedToTextMessageId);
    return builder.toString();
}
