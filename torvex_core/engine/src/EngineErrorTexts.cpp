/*
 * Builds the error sentences about entities, each naming the ids concerned and ending in a full
 * stop. The texts with one id share a helper in the unnamed namespace, and the membership text,
 * which needs two ids, is put together by hand.
 */
#include "EngineErrorTexts.h"

namespace {

// The prefix must end where the digits are to start, as nothing is put between: "Room not found by
// roomId=" with 7 gives "Room not found by roomId=7."
QString textWithId(QLatin1StringView prefix, qint64 id)
{
    return prefix + QString::number(id) + QLatin1Char('.');
}

} // namespace

QString attachmentNotFoundErrorText(qint64 attachmentId)
{
    return textWithId(QLatin1StringView("Attachment not found by attachmentId="), attachmentId);
}

QString roomNotFoundErrorText(qint64 roomId)
{
    return textWithId(QLatin1StringView("Room not found by roomId="), roomId);
}

QString textMessageAlreadyExistsErrorText(qint64 textMessageId)
{
    return textWithId(QLatin1StringView("TextMessage already exists with textMessageId="), textMessageId);
}

QString textMessageNotFoundErrorText(qint64 textMessageId)
{
    return textWithId(QLatin1StringView("TextMessage not found by textMessageId="), textMessageId);
}

QString topLevelTextMessageExpectedErrorText(qint64 textMessageId)
{
    return textWithId(QLatin1StringView("Top level TextMessage expected by textMessageId="), textMessageId);
}

QString userNotFoundErrorText(qint64 userId)
{
    return textWithId(QLatin1StringView("User not found by userId="), userId);
}

// For user 3 and room 7 the text ends in "userId=3 and roomId=7."
QString userToRoomRelationNotFoundErrorText(qint64 userId, qint64 roomId)
{
    return QStringLiteral("UserToRoomRelation not found by userId=") + QString::number(userId) +
           QStringLiteral(" and roomId=") + QString::number(roomId) + QLatin1Char('.');
}
