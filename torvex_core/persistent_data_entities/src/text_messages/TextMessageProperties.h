#pragma once

#include "enums/IssueStatus.h"
#include "enums/IssueType.h"
#include "enums/TextMessagePriority.h"
#include "text_messages/DateTimeDuration.h"
#include "text_messages/TextMessageReadTimestamps.h"
#include "text_messages/TextMessageUserReactions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// What only some text messages use (priority, readers, issue and meeting fields, reply, reactions), stored
// and sent as an ArgMap. A plain record without null state.
class TextMessageProperties
{
public:
    // Bytes that are no ArgMap give the default record silently; a missing or unknown priority, issue type
    // or issue status is logged at level Critical, once per key, and read as its fallback.
    static TextMessageProperties fromByteArray(const QByteArray &bytes);
    // Always all nine keys.
    QByteArray toByteArray() const;

    // Decodes only the readers of a whole record's bytes; invalid bytes or a missing key give an empty map.
    static TextMessageReadTimestamps readTimestampsFromByteArray(const QByteArray &bytes);

    QString toString() const;

    bool operator==(const TextMessageProperties &other) const = default;

    TextMessagePriority m_priority = TextMessagePriority::Normal;
    qint64 m_lastEditedUtcMillis = 0;
    TextMessageReadTimestamps m_textMessageReadTimestamps;
    IssueType m_issueType = IssueType::Task;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
    QList<qint64> m_issueAssignees;
    DateTimeDuration m_dateTimeDuration;
    qint64 m_repliedToTextMessageId = -1;
    TextMessageUserReactions m_userReactions;
};
