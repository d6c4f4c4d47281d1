#pragma once

#include "attachments/Attachment.h"
#include "rooms/Room.h"
#include "serialization/ArgList.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"
#include "users/UserPicture.h"
#include "values/SvcVideoFrame.h"
#include "values/TorvexServerHealth.h"
#include "values/UserSessionInfo.h"
#include "values/UserToImport.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// Entities with every field set apart from its default, so that a field lost or swapped on the way shows.
namespace entity_samples {

TextMessage textMessage(qint64 textMessageId, const QString &text = QStringLiteral("Hello"));
Attachment attachment(qint64 attachmentId, const QString &fileName = QStringLiteral("report.pdf"));
User user(qint64 userId, const QString &userName = QStringLiteral("alice"));
Room room(qint64 roomId, const QString &roomName = QStringLiteral("General"));
UserPicture userPicture(qint64 userId);
client_server_protocol::UserToImport userToImport(const QString &userName = QStringLiteral("bob"));
UserSessionInfo userSessionInfo(
    const QByteArray &userSessionIdHash = QByteArray::fromHex("00112233445566778899aabbccddeeff"));
TorvexServerHealth serverHealth();
// Two layers, the second with a negative number and no data.
SvcVideoFrame svcVideoFrame(qint32 sequenceNumber = 7);

} // namespace entity_samples

// The first count items of the list that bytes hold.
ArgList firstItems(const QByteArray &bytes, qint64 count);
