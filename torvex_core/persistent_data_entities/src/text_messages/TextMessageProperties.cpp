/*
 * Ties the record's members to numeric keys in one table, through which the shared record
 * functions read and write all of them. readTimestampsFromByteArray bypasses the table and picks a
 * single key, which spares decoding the other fields. toString names its fields by hand, so a
 * change to the table does not reach it.
 */
#include "text_messages/TextMessageProperties.h"

#include "impl/PropertyRecordFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

using persistent_data_entities_impl::enumerationField;
using persistent_data_entities_impl::nestedField;
using persistent_data_entities_impl::plainField;
using persistent_data_entities_impl::PropertyRecordEntries;
using persistent_data_entities_impl::PropertyField;
using persistent_data_entities_impl::readPropertyRecord;
using persistent_data_entities_impl::writePropertyRecord;

namespace {

// These numbers identify the fields in stored and sent bytes. Changing or reusing one would make
// existing records decode into the wrong member, so a new field needs a number of its own.
enum TextMessagePropertyKey : qint16 {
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

// Each entry joins a key, a member and its encoding: enumerationField for the enumerations,
// nestedField for members with a byte form of their own, plainField for numbers and the id list. A
// member without an entry would be neither read nor written.
constexpr PropertyField<TextMessageProperties> kTextMessagePropertiesFields[] = {
    enumerationField<&TextMessageProperties::m_priority>(PriorityKey),
    plainField<&TextMessageProperties::m_lastEditedUtcMillis>(LastEditedUtcMillisKey),
    nestedField<&TextMessageProperties::m_textMessageReadTimestamps>(TextMessageReadTimestampsKey),
    enumerationField<&TextMessageProperties::m_issueType>(IssueTypeKey),
    enumerationField<&TextMessageProperties::m_issueStatus>(IssueStatusKey),
    plainField<&TextMessageProperties::m_issueAssignees>(IssueAssigneesKey),
    nestedField<&TextMessageProperties::m_dateTimeDuration>(DateTimeDurationKey),
    plainField<&TextMessageProperties::m_repliedToTextMessageId>(RepliedToTextMessageIdKey),
    nestedField<&TextMessageProperties::m_userReactions>(UserReactionsKey),
};

} // namespace

TextMessageProperties TextMessageProperties::fromByteArray(const QByteArray &bytes)
{
    return readPropertyRecord<TextMessageProperties>(bytes, kTextMessagePropertiesFields);
}

QByteArray TextMessageProperties::toByteArray() const
{
    // Uses the same table as fromByteArray, so each key is written in the encoding it is read
    // with.
    return writePropertyRecord<TextMessageProperties>(*this, kTextMessagePropertiesFields);
}

TextMessageReadTimestamps TextMessageProperties::readTimestampsFromByteArray(const QByteArray &bytes)
{
    PropertyRecordEntries entries;
    if (!entries.read(bytes))
        return TextMessageReadTimestamps();
    // Stays empty when the key is missing, and zero bytes decode to an empty map, so that case
    // needs no branch.
    QByteArray readers;
    entries.items().getByteArray(entries.indexOf(TextMessageReadTimestampsKey), &readers);
    return TextMessageReadTimestamps::fromByteArray(readers);
}

QString TextMessageProperties::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TextMessageProperties::toString")));
    // m_userReactions is not printed; records that differ only there give the same text.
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
