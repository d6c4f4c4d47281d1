#pragma once

#include <QString>
#include <QtGlobal>

// The texts with which the engines log, and the request handlers report, a missing or conflicting entity.
QString attachmentNotFoundErrorText(qint64 attachmentId);
QString roomNotFoundErrorText(qint64 roomId);
QString textMessageAlreadyExistsErrorText(qint64 textMessageId);
QString textMessageNotFoundErrorText(qint64 textMessageId);
QString topLevelTextMessageExpectedErrorText(qint64 textMessageId);
QString userNotFoundErrorText(qint64 userId);
QString userToRoomRelationNotFoundErrorText(qint64 userId, qint64 roomId);
