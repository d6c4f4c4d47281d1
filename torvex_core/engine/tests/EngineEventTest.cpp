#include "QtPrinters.h"
#include "LogCapture.h"
#include "events/AttachmentCreatedEngineEvent.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/AttachmentDownloadTaskCreatedEngineEvent.h"
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"
#include "events/AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "events/AttachmentUpdatedEngineEvent.h"
#include "events/AttachmentUploadTaskCreatedEngineEvent.h"
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"
#include "events/AttachmentUploadTaskUpdatedEngineEvent.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/LocalDataItemCreatedEngineEvent.h"
#include "events/LocalDataItemDeletedEngineEvent.h"
#include "events/RoomCreatedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/RoomUpdatedEngineEvent.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "events/TextMessageDeletedEngineEvent.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "events/TextMessagesMarkedAsReadEngineEvent.h"
#include "events/TextMessagesUpdatedEngineEvent.h"
#include "events/UserCreatedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "events/UserPictureChangedEngineEvent.h"
#include "events/UserPictureDeletedEngineEvent.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationDeletedEngineEvent.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"
#include "events/UserUpdatedEngineEvent.h"
#include "settings/DirectoryServerOptions.h"
#include "settings/SelfSignedSslCertificateOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "settings/WebApiAccessTokens.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

const FlatSet<qint64> kDeletedAttachmentIds(QList<qint64>{3, 4});
const QList<qint64> kUsersToNotify{1, 2, 5};

// One event of each type that has a class, with the same sample fields throughout; null for the others.
std::unique_ptr<EngineEvent> sampleEvent(int type)
{
    switch (type) {
    case EngineEventType::UserCreatedEngineEvent:
        return std::make_unique<UserCreatedEngineEvent>(5);
    case EngineEventType::UserUpdatedEngineEvent:
        return std::make_unique<UserUpdatedEngineEvent>(User(), User());
    case EngineEventType::UserDeletedEngineEvent:
        return std::make_unique<UserDeletedEngineEvent>(5, kDeletedAttachmentIds, kUsersToNotify);
    case EngineEventType::UserPictureChangedEngineEvent:
        return std::make_unique<UserPictureChangedEngineEvent>(5);
    case EngineEventType::UserPictureDeletedEngineEvent:
        return std::make_unique<UserPictureDeletedEngineEvent>(5);
    case EngineEventType::RoomCreatedEngineEvent:
        return std::make_unique<RoomCreatedEngineEvent>(9);
    case EngineEventType::RoomUpdatedEngineEvent:
        return std::make_unique<RoomUpdatedEngineEvent>(9);
    case EngineEventType::RoomDeletedEngineEvent:
        return std::make_unique<RoomDeletedEngineEvent>(9, kDeletedAttachmentIds, kUsersToNotify);
    case EngineEventType::ChatHistoryClearedEngineEvent:
        return std::make_unique<ChatHistoryClearedEngineEvent>(9, kDeletedAttachmentIds, QList<qint64>());
    case EngineEventType::UserToRoomRelationCreatedEngineEvent:
        return std::make_unique<UserToRoomRelationCreatedEngineEvent>(5, 9);
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent:
        return std::make_unique<UserToRoomRelationUpdatedEngineEvent>(5, 9);
    case EngineEventType::UserToRoomRelationDeletedEngineEvent:
        return std::make_unique<UserToRoomRelationDeletedEngineEvent>(5, 9, kUsersToNotify);
    case EngineEventType::TextMessagesCreatedEngineEvent:
        return std::make_unique<TextMessagesCreatedEngineEvent>(TextMessageSet(), true);
    case EngineEventType::TextMessagesUpdatedEngineEvent:
        return std::make_unique<TextMessagesUpdatedEngineEvent>(TextMessageSet(), TextMessageSet());
    case EngineEventType::TextMessageDeletedEngineEvent:
        return std::make_unique<TextMessageDeletedEngineEvent>(TextMessage());
    case EngineEventType::AttachmentCreatedEngineEvent:
        return std::make_unique<AttachmentCreatedEngineEvent>(Attachment());
    case EngineEventType::AttachmentUpdatedEngineEvent:
        return std::make_unique<AttachmentUpdatedEngineEvent>(Attachment(), Attachment());
    case EngineEventType::AttachmentDeletedEngineEvent:
        return std::make_unique<AttachmentDeletedEngineEvent>(3, 11);
    case EngineEventType::AttachmentUploadTaskCreatedEngineEvent:
        return std::make_unique<AttachmentUploadTaskCreatedEngineEvent>(AttachmentUploadTask(), Attachment());
    case EngineEventType::AttachmentUploadTaskUpdatedEngineEvent:
        return std::make_unique<AttachmentUploadTaskUpdatedEngineEvent>(AttachmentUploadTask(), AttachmentUploadTask());
    case EngineEventType::AttachmentUploadTaskDeletedEngineEvent:
        return std::make_unique<AttachmentUploadTaskDeletedEngineEvent>(AttachmentUploadTask());
    case EngineEventType::AttachmentDownloadTaskCreatedEngineEvent:
        return std::make_unique<AttachmentDownloadTaskCreatedEngineEvent>(AttachmentDownloadTask(), Attachment());
    case EngineEventType::AttachmentDownloadTaskUpdatedEngineEvent:
        return std::make_unique<AttachmentDownloadTaskUpdatedEngineEvent>(AttachmentDownloadTask(),
                                                                          AttachmentDownloadTask());
    case EngineEventType::AttachmentDownloadTaskDeletedEngineEvent:
        return std::make_unique<AttachmentDownloadTaskDeletedEngineEvent>(AttachmentDownloadTask());
    case EngineEventType::LocalDataItemCreatedEngineEvent:
        return std::make_unique<LocalDataItemCreatedEngineEvent>(LocalDataItem());
    case EngineEventType::LocalDataItemDeletedEngineEvent:
        return std::make_unique<LocalDataItemDeletedEngineEvent>(LocalDataItem());
    case EngineEventType::ServerPropertyChangedEngineEvent:
        return std::make_unique<ServerPropertyChangedEngineEvent>(ServerProperty(), ServerProperty());
    case EngineEventType::TextMessagesMarkedAsReadEngineEvent:
        return std::make_unique<TextMessagesMarkedAsReadEngineEvent>(5);
    default:
        return nullptr;
    }
}

QString dynamicClassName(const EngineEvent &event)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(event).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(name);
    std::free(name);
    return result;
}

struct EventTypeRow
{
    int type;
    const char *name;
    // Null for the types that have no class.
    const char *text;
};

void PrintTo(const EventTypeRow &row, std::ostream *out)
{
    *out << row.type << " " << row.name;
}

class EngineEventTypeTest : public testing::TestWithParam<EventTypeRow>
{
};

TEST_P(EngineEventTypeTest, NameClassAndText)
{
    const EventTypeRow &row = GetParam();
    LogCapture log;
    EXPECT_EQ(EngineEventType(row.type).name(), QString::fromLatin1(row.name));
    EXPECT_EQ(log.count(), 0) << log.texts().join(QLatin1Char('\n')).toStdString();

    const std::unique_ptr<EngineEvent> event = sampleEvent(row.type);
    if (row.text == nullptr) {
        EXPECT_EQ(event, nullptr);
        return;
    }
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->type(), EngineEventType(row.type));
    EXPECT_EQ(dynamicClassName(*event), QString::fromLatin1(row.name));
    EXPECT_EQ(event->toString(), QString::fromLatin1(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, EngineEventTypeTest,
    testing::Values(
        EventTypeRow{0, "UserCreatedEngineEvent", "UserCreatedEngineEvent[]"},
        EventTypeRow{1, "UserUpdatedEngineEvent", "UserUpdatedEngineEvent[]"},
        EventTypeRow{2, "UserDeletedEngineEvent",
                     "UserDeletedEngineEvent[m_userId=5, m_deletedAttachmentIds.size()=2, m_usersToNotify={1,2,5}]"},
        EventTypeRow{3, "UserPictureCreatedEngineEvent", nullptr},
        EventTypeRow{4, "UserPictureChangedEngineEvent", "UserPictureChangedEngineEvent[m_userId=5]"},
        EventTypeRow{5, "UserPictureDeletedEngineEvent", "UserPictureDeletedEngineEvent[m_userId=5]"},
        EventTypeRow{6, "RoomCreatedEngineEvent", "RoomCreatedEngineEvent[m_roomId=9]"},
        EventTypeRow{7, "RoomUpdatedEngineEvent", "RoomUpdatedEngineEvent[m_roomId=9]"},
        EventTypeRow{8, "RoomDeletedEngineEvent",
                     "RoomDeletedEngineEvent[m_roomId=9, m_deletedAttachmentIds.size()=2, m_usersToNotify={1, 2, 5}]"},
        EventTypeRow{9, "ChatHistoryClearedEngineEvent",
                     "ChatHistoryClearedEngineEvent[m_roomId=9, m_deletedAttachmentIds.size()=2, m_usersToNotify={}]"},
        EventTypeRow{10, "UserToRoomRelationCreatedEngineEvent",
                     "UserToRoomRelationCreatedEngineEvent[m_userId=5, m_roomId=9]"},
        EventTypeRow{11, "UserToRoomRelationUpdatedEngineEvent",
                     "UserToRoomRelationUpdatedEngineEvent[m_userId=5, m_roomId=9]"},
        EventTypeRow{12, "UserToRoomRelationDeletedEngineEvent",
                     "UserToRoomRelationDeletedEngineEvent[m_userId=5, m_roomId=9, m_usersToNotify={1,2,5}]"},
        EventTypeRow{13, "TextMessagesCreatedEngineEvent",
                     "TextMessagesCreatedEngineEvent[m_textMessages=TextMessageSet[], m_isNewlyCreated=true]"},
        EventTypeRow{14, "TextMessagesUpdatedEngineEvent",
                     "TextMessagesUpdatedEngineEvent[m_textMessages=TextMessageSet[], "
                     "m_oldTextMessages=TextMessageSet[]]"},
        EventTypeRow{15, "TextMessageDeletedEngineEvent", "TextMessageDeletedEngineEvent[]"},
        EventTypeRow{16, "AttachmentCreatedEngineEvent", "AttachmentCreatedEngineEvent[]"},
        EventTypeRow{17, "AttachmentUpdatedEngineEvent", "AttachmentUpdatedEngineEvent[]"},
        EventTypeRow{18, "AttachmentDeletedEngineEvent", "AttachmentDeletedEngineEvent[]"},
        EventTypeRow{19, "AttachmentUploadTaskCreatedEngineEvent",
                     "AttachmentUploadTaskCreatedEngineEvent[m_attachmentUploadTask=AttachmentUploadTask[Null], "
                     "m_attachment=Attachment[Null]]"},
        EventTypeRow{20, "AttachmentUploadTaskUpdatedEngineEvent",
                     "AttachmentUploadTaskUpdatedEngineEvent[m_attachmentUploadTask=AttachmentUploadTask[Null], "
                     "m_oldAttachmentUploadTask=AttachmentUploadTask[Null]]"},
        EventTypeRow{
            21, "AttachmentUploadTaskDeletedEngineEvent",
            "AttachmentUploadTaskDeletedEngineEvent[m_deletedAttachmentUploadTask=AttachmentUploadTask[Null]]"},
        EventTypeRow{22, "AttachmentDownloadTaskCreatedEngineEvent",
                     "AttachmentDownloadTaskCreatedEngineEvent[m_attachmentDownloadTask=AttachmentDownloadTask[Null], "
                     "m_attachment=Attachment[Null]]"},
        EventTypeRow{23, "AttachmentDownloadTaskUpdatedEngineEvent",
                     "AttachmentDownloadTaskUpdatedEngineEvent[m_attachmentDownloadTask=AttachmentDownloadTask[Null], "
                     "m_oldAttachmentDownloadTask=AttachmentDownloadTask[Null]]"},
        EventTypeRow{24, "AttachmentDownloadTaskDeletedEngineEvent",
                     "AttachmentDownloadTaskDeletedEngineEvent[m_deletedAttachmentDownloadTask="
                     "AttachmentDownloadTask[Null]]"},
        EventTypeRow{25, "LocalDataItemCreatedEngineEvent",
                     "LocalDataItemCreatedEngineEvent[m_localDataItem=LocalDataItem[m_dataType.name()=Undefined]]"},
        EventTypeRow{26, "LocalDataItemUpdatedEngineEvent", nullptr},
        EventTypeRow{27, "LocalDataItemDeletedEngineEvent",
                     "LocalDataItemDeletedEngineEvent[m_localDataItem=LocalDataItem[m_dataType.name()=Undefined]]"},
        EventTypeRow{28, "ServerPropertyChangedEngineEvent",
                     "ServerPropertyChangedEngineEvent[m_serverProperty=ServerProperty[Null], "
                     "m_oldServerProperty=ServerProperty[Null]]"},
        EventTypeRow{29, "TextMessagesMarkedAsReadEngineEvent", "TextMessagesMarkedAsReadEngineEvent[]"}));

TEST(EngineEventTypeOutsideTheListTest, NameIsTheNumberWithOneCriticalLine)
{
    const int values[] = {30, -1};
    for (int value : values) {
        LogCapture log;
        EXPECT_EQ(EngineEventType(value).name(), QString::number(value));
        EXPECT_EQ(log.texts(), QStringList{QStringLiteral("Unexpected m_value: %1").arg(value)});
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
        // The engine's lines carry no source location.
        ASSERT_EQ(log.entries().size(), 1);
        EXPECT_TRUE(log.entries().first().file.isEmpty());
        EXPECT_TRUE(log.entries().first().function.isEmpty());
    }
}

TEST(ServerPropertyChangedEngineEventTest, TextShowsNoSecretOfTheOptionRecords)
{
    const QString smtpPassword = QStringLiteral("smtp-password-7f3a");
    const QString tlsKey = QStringLiteral("-----BEGIN PRIVATE KEY-----tls-key-91cd");
    const QString tlsKeyPassword = QStringLiteral("tls-key-password-4be2");
    const QString directoryPassword = QStringLiteral("directory-password-c05e");
    const QByteArray selfSignedKey = QByteArrayLiteral("-----BEGIN PRIVATE KEY-----self-signed-2d77");

    const SmtpServerOptions smtp(QStringLiteral("mail.example.org"), 587, QStringLiteral("mailer"), smtpPassword,
                                 QStringLiteral("noreply@example.org"), QStringLiteral("Torvex"), false, false);
    const SmtpServerOptions oldSmtp(QStringLiteral("mail.example.org"), 465, QStringLiteral("mailer"),
                                    smtpPassword + QStringLiteral("-old"), QString(), QString(), true, false);
    const ServerSslOptions ssl(true, QStringLiteral("-----BEGIN CERTIFICATE-----"), tlsKey, tlsKeyPassword);
    DirectoryServerOptions directory = DirectoryServerOptions::defaults();
    directory = DirectoryServerOptions(true, directory.hostPort(), directory.isSslEnabled(), QStringLiteral("cn=admin"),
                                       directoryPassword, QStringLiteral("dc=example"), QStringLiteral("uid"),
                                       directory.isUserSyncEnabled(), directory.userSyncIntervalInMillis(),
                                       directory.fieldMapping());
    const SelfSignedSslCertificateOptions selfSigned(QByteArrayLiteral("-----BEGIN CERTIFICATE-----"), selfSignedKey);
    const QByteArray tokenHash = WebApiAccessToken::digestOf(QByteArrayLiteral("token-secret-6a10"));
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(7, -1, tokenHash));

    const QString texts[] = {
        ServerPropertyChangedEngineEvent(ServerProperty::fromSmtpServerOptions(smtp),
                                         ServerProperty::fromSmtpServerOptions(oldSmtp))
            .toString(),
        ServerPropertyChangedEngineEvent(ServerProperty::fromServerSslOptions(ssl), ServerProperty()).toString(),
        ServerPropertyChangedEngineEvent(ServerProperty::fromDirectoryServerOptions(directory), ServerProperty())
            .toString(),
        ServerPropertyChangedEngineEvent(ServerProperty::fromSelfSignedSslCertificateOptions(selfSigned),
                                         ServerProperty())
            .toString(),
        ServerPropertyChangedEngineEvent(ServerProperty::fromWebApiAccessTokens(tokens), ServerProperty()).toString(),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("ServerPropertyChangedEngineEvent[m_serverProperty=ServerProperty[")));
        for (const QString &secret :
             {smtpPassword, tlsKey, tlsKeyPassword, directoryPassword, QString::fromLatin1(selfSignedKey),
              QStringLiteral("tls-key-91cd"), QStringLiteral("self-signed-2d77"), QStringLiteral("token-secret-6a10"),
              QString::fromLatin1(tokenHash.toHex()), QString::fromLatin1(tokenHash)})
            EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    }
    // The secrets are there as lengths.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("m_password.length()=%1").arg(smtpPassword.length())));
}

} // namespace
