#pragma once

#include "PermissionSetSamples.h"

#include <QString>

// Text forms of the sample entities that messages print inside their own, written out field by field (with the
// permission sets' texts they share), so that an expected text never asks the entity for its text.
namespace sample_entity_texts {

// entity_samples::room(7).
inline const QString room7 =
    "Room[m_roomId=7, m_roomType.name()=Public, m_roomName=General, "
    "m_properties=RoomProperties["
    "m_specificRoomPermissions="
    + permission_set_samples::defaultRoomPermissionsText + ", "
    "m_autoAddNewUsersToThisRoom=true, m_canUserSelfAddToThisRoom=false, m_canUserSelfRemoveFromThisRoom=false], "
    "m_createdUtcMillis=1700000000123, m_lastModifiedUtcMillis=1700000000456]";

// A user-to-room relation's default properties.
inline const QString defaultRelationProperties =
    "UserToRoomRelationProperties["
    "m_isModerator=false, m_isArchived=false, m_isPinned=false, m_isNotificationsMuted=false, "
    "m_personalRoomPermissions="
    + permission_set_samples::defaultRoomPermissionsText + "]";

// entity_samples::textMessage(30).
inline const QString textMessage30 = QStringLiteral(
    "TextMessage[m_textMessageId=30, m_userId=21, m_roomId=31, m_parentTextMessageId=3, "
    "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextMarkdown, m_text=Hello, "
    "m_properties=TextMessageProperties["
    "m_priority.name()=High, m_lastEditedUtcMillis=0, "
    "m_textMessageReadTimestamps=TextMessageReadTimestamps[], "
    "m_issueType.name()=Task, m_issueStatus.name()=Backlog, m_issueAssignees={7, 9}, "
    "m_dateTimeDuration.toDebugString()=DateTimeDuration[Null], m_repliedToTextMessageId=4], "
    "m_createdUtcMillis=1700000000123, m_lastModifiedUtcMillis=1700000000456]");

// entity_samples::serverHealth().
inline const QString serverHealth = QStringLiteral(
    "TorvexServerHealth[m_serverUptimeInMillis=1, m_samplingTimestampInMillis=1700000000123, "
    "m_totalDiskSpaceInBytes=3, m_diskSpaceUsedByDatabaseInBytes=4, m_diskSpaceUsedByAttachmentsInBytes=5, "
    "m_totalRamInBytes=6, m_freeRamInBytes=7, m_ramUsedByCurrentProcessInBytes=8, "
    "m_totalCpuUsageInPercents=12.5, m_cpuUsageByCurrentProcessInPercents=0.25, "
    "m_cpuUsageByMainThreadInPercents=100, "
    "m_tcpDataInputInBytesPerSecond=11, m_tcpDataOutputInBytesPerSecond=12, "
    "m_udpDataInputInBytesPerSecond=13, m_udpDataOutputInBytesPerSecond=-2147483648]");

} // namespace sample_entity_texts
