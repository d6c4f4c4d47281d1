/*
 * Checks which connected devices hear of a change in the engine, and what they hear. A fixture
 * fills an engine with users, rooms, a message and an attachment, then logs in several named
 * devices. A test makes its change, and received() moves the test clock and returns one string
 * that names the devices and the messages they got. That string is compared whole, so a device too
 * many fails just like one too few. Other tests tick the clock to a second after a user change to
 * see which sessions end, and several search the raw bytes for planted secrets.
 */
#include "NotificationFixture.h"

#include "AttachmentEngine.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/RoomDao.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/AttachmentUpdatedEngineEvent.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "messages/entity_events/UserPictureChangedEvent.h"
#include "notification/EngineEventHandler.h"
#include "rooms/Room.h"
#include "sessions/UserSession.h"
#include "settings/DirectoryServerOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "storage_cache/StorageCache.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

using namespace client_server_protocol;

namespace {

// The fixture's constructor picks these by index: 0 and 1 go into the SSL options, 2 into the SMTP
// options, 3 into the directory options. Each text is distinct, so a hit in the received bytes
// points at the setting that was sent.
const char *const secretCanaries[] = {"TLS-KEY-PEM-CANARY-41d9", "TLS-KEY-PASSWORD-CANARY-0be3",
                                      "SMTP-PASSWORD-CANARY-77a1", "LDAP-PASSWORD-CANARY-c2f8"};

// A new value needs both a branch in perform() and a row in routingCases; without the row no test
// runs it.
enum class Operation {
    CreateMessage,
    CreateMessageInOtherRoom,
    CreateThreeMessages,
    UpdateMessage,
    DeleteMessage,
    CreateAttachment,
    UpdateAttachment,
    DeleteAttachment,
    SetPicture,
    DeletePicture,
    UpdateRoom,
    RelateUser,
    MarkAsRead,
};

struct RoutingCase
{
    const char *name;
    Operation operation;
    // Devices are separated by "; " and stand in the order they were connected. After the name
    // come the numeric message types in order of arrival, each followed by a colon and the text of
    // describe() if there is one. So "u2b=36 29" is two messages without a description, and
    // "u3=119:m" is a created message with the text "m". A device that received nothing is left
    // out, which makes the empty string mean silence everywhere.
    const char *expected;
};

// Users: 1 an administrator in no room; 2 and 3 share room 10; 4 is alone in room 11; 5 is in no room.
// Devices: user 2's session has two connections (u2a, then u2b); user 3 has a second session bound on a
// connection that never sent its handshake (u3early). A session is reached on its newest connection.
const RoutingCase routingCases[] = {
    {"CreateMessage", Operation::CreateMessage, "u2b=119:m; u3=119:m; u3early=119:m"},
    {"CreateMessageInOtherRoom", Operation::CreateMessageInOtherRoom, "u4=119:m; u4second=119:m"},
    {"CreateThreeMessages", Operation::CreateThreeMessages,
     "u2b=119:one 119:two 119:three; u3=119:one 119:two 119:three; u3early=119:one 119:two 119:three"},
    {"UpdateMessage", Operation::UpdateMessage, "u2b=122; u3=122; u3early=122"},
    {"DeleteMessage", Operation::DeleteMessage, "u2b=36 29; u3=36 29"},
    {"CreateAttachment", Operation::CreateAttachment, "u2b=116; u3=116; u3early=116"},
    {"UpdateAttachment", Operation::UpdateAttachment, "u2b=117; u3=117; u3early=117"},
    {"DeleteAttachment", Operation::DeleteAttachment, "u2b=36; u3=36"},
    {"SetPicture", Operation::SetPicture, "admin=132:2 data=3; u2b=132:2 data=3; u3=132:2 data=3"},
    {"DeletePicture", Operation::DeletePicture, "admin=132:2 data=0 times=0,0; u2b=132:2 data=0 times=0,0; "
                                                "u3=132:2 data=0 times=0,0"},
    {"UpdateRoom", Operation::UpdateRoom, "u2b=69; u3=69"},
    {"RelateUser", Operation::RelateUser, "u2b=69; u3=69; u5=69"},
    {"MarkAsRead", Operation::MarkAsRead, ""},
};

// GoogleTest builds a new fixture object for each test, so a test may end sessions, rename rooms
// or delete the message without disturbing the next one.
class EngineEventHandlerFixture : public NotificationFixture
{
protected:
    EngineEventHandlerFixture()
    {
        m_engine.addUser(1, true);
        for (qint64 userId : {2, 3, 4, 5})
            m_engine.addUser(userId);
        m_engine.addRoom(10);
        m_engine.addRoom(11);
        m_engine.relate(2, 10);
        m_engine.relate(3, 10);
        m_engine.relate(4, 11);
        ServerPropertyEngine *const properties = m_engine.serverPropertyEngine();
        properties->setServerSslOptions(ServerSslOptions(true, QStringLiteral("CA"),
                                                         QString::fromLatin1(secretCanaries[0]),
                                                         QString::fromLatin1(secretCanaries[1])));
        properties->setSmtpServerOptions(SmtpServerOptions(QStringLiteral("mail.example"), 465,
                                                           QStringLiteral("mailer"),
                                                           QString::fromLatin1(secretCanaries[2]),
                                                           QStringLiteral("s@example"), QStringLiteral("S"), true,
                                                           false));
        properties->setDirectoryServerOptions(DirectoryServerOptions(
            true, HostPort(QStringLiteral("ldap.example"), 636), true, QStringLiteral("cn=admin"),
            QString::fromLatin1(secretCanaries[3]), QStringLiteral("dc=example"), QStringLiteral("uid"), false, 0,
            DirectoryFieldMapping()));
        // Read back whole rather than kept as an id, because the update case copies the unchanged
        // fields from it.
        m_message = textMessageEngine()->findTextMessageByTextMessageId(createMessage(2, 10, QStringLiteral("m")));
        m_attachment = m_engine.attachmentEngine()->createAttachmentForTextMessage(m_message.textMessageId(),
                                                                                   QStringLiteral("a.txt"), 3);

        // Made only after the users, rooms, message and attachment exist, so that creating them is
        // not among the changes it has to deliver. Only the pool is supplied; the other two
        // arguments stay null in all tests here.
        m_handler = std::make_unique<EngineEventHandler>(m_pool.get(), nullptr, nullptr);
        connectClient(QStringLiteral("admin"), login(QStringLiteral("admin"), 1));
        m_user2 = login(QStringLiteral("u2"), 2);
        // Both connections share one session, and u2b has to come second: the expected strings
        // name u2b as the newest connection and never u2a.
        connectClient(QStringLiteral("u2a"), m_user2);
        connectClient(QStringLiteral("u2b"), m_user2);
        connectClient(QStringLiteral("u3"), login(QStringLiteral("u3"), 3));
        connectClient(QStringLiteral("u3early"), login(QStringLiteral("u3early"), 3), false);
        m_user4 = login(QStringLiteral("u4"), 4);
        connectClient(QStringLiteral("u4"), m_user4);
        // A separate login, unlike the second connection of user 2, so user 4 has two sessions and
        // both u4 and u4second are expected to hear of a change.
        m_user4second = login(QStringLiteral("u4second"), 4, ClientType::Android);
        connectClient(QStringLiteral("u4second"), m_user4second);
        connectClient(QStringLiteral("u5"), login(QStringLiteral("u5"), 5));
    }

    // The order is explicit because m_handler belongs to this class and the other two to the base:
    // left to the language, the handler would be destroyed first, while the pool it was given
    // still existed. Here clients go first, then the pool, then the handler.
    ~EngineEventHandlerFixture() override
    {
        m_clients.clear();
        m_pool.reset();
        m_handler.reset();
    }

    TextMessageEngine *textMessageEngine() { return m_engine.textMessageEngine(); }

    qint64 createMessage(qint64 userId, qint64 roomId, const QString &text)
    {
        return textMessageEngine()->createNewTextMessage(userId, roomId, 0, TextMessageType::Regular,
                                                         TextMarkupType::TextPlain, text, TextMessageProperties());
    }

    // Only builds the message and draws an id for it; nothing is stored until the caller passes it
    // to the engine. It is written as user 3 in room 10, so the audience is the same as for
    // CreateMessage.
    TextMessage newMessage(const QString &text)
    {
        return TextMessage(textMessageEngine()->nextTextMessageId(), 3, 10, 0, TextMessageType::Regular,
                           TextMarkupType::TextPlain, text, TextMessageProperties(), 100, 100);
    }

    // Lets the data sync window close, then tells what every device received.
    std::string received()
    {
        // Each call leaves the clock 100 ms further on, so a test that measures time from a change
        // reads the offset after its opening received(), not before.
        m_clock.advance(100);
        m_clock.tickAt(m_clock.offset());
        return receivedByAll();
    }

    // Looks at the bytes as each client received them, not at the decoded messages, so a secret in
    // a field that describe() does not print is found too.
    void expectNoSecretOnTheWire()
    {
        QList<QByteArray> canaries;
        for (const char *canary : secretCanaries)
            canaries.append(canary);
        // These texts have to equal the password hashes stored for users 1 to 5, for instance
        // "$argon2id$stored4" for user 4, or the search has nothing to match.
        for (qint64 userId : {1, 2, 3, 4, 5})
            canaries.append(QStringLiteral("$argon2id$stored%1").arg(userId).toUtf8());
        for (const auto &client : m_clients) {
            for (const QByteArray &bytes : client->receivedBytes) {
                for (const QByteArray &canary : canaries) {
                    EXPECT_FALSE(bytes.contains(canary)) << client->name.toStdString() << " " << canary.data();
                    // The second form catches a value that was base64 encoded on its own before it
                    // was sent. The failure names only the client here, while the plain check also
                    // prints the canary.
                    EXPECT_FALSE(bytes.contains(canary.toBase64())) << client->name.toStdString();
                }
            }
        }
    }

    // The type value decides which class the message is cast to, and static_cast does not check
    // it, so each case label must match its cast. Types without a case return an empty string and
    // show up as a bare number, such as 69.
    QString describe(const NetworkMessage &message) const override
    {
        switch (message.type().value()) {
        case NetworkMessageType::TextMessageCreatedEvent:
            return static_cast<const TextMessageCreatedEvent &>(message).textMessage().text();
        case NetworkMessageType::UserPictureChangedEvent: {
            const UserPicture &picture = static_cast<const UserPictureChangedEvent &>(message).userPicture();
            QString text = QStringLiteral("%1 data=%2").arg(picture.userId()).arg(picture.imageData().size());
            // The times are printed only for an empty image, where the table expects both to be 0.
            // For a picture with data they are left out, so its row reads just "132:2 data=3" for
            // user 2 and the three bytes of "png".
            if (picture.imageData().isEmpty())
                text += QStringLiteral(" times=%1,%2")
                            .arg(picture.createdUtcMillis())
                            .arg(picture.lastModifiedUtcMillis());
            return text;
        }
        default:
            return {};
        }
    }

    std::unique_ptr<EngineEventHandler> m_handler;
    // Written by user 2 in room 10, and the parent of m_attachment, so changes to either are
    // expected to reach the devices of users 2 and 3.
    TextMessage m_message;
    Attachment m_attachment;
    // Plain pointers that do not follow the session's life: once a session has ended they dangle.
    // A test that lets sessions end watches them through QPointer instead.
    UserSession *m_user2 = nullptr;
    UserSession *m_user4 = nullptr;
    UserSession *m_user4second = nullptr;
};

class EngineEventHandlerTest : public EngineEventHandlerFixture, public testing::WithParamInterface<RoutingCase>
{
protected:
    // Makes exactly one change per case, apart from DeletePicture, which first needs a picture to
    // delete. The ids used are those the fixture's constructor set up.
    void perform(Operation operation)
    {
        switch (operation) {
        case Operation::CreateMessage:
            createMessage(3, 10, QStringLiteral("m"));
            break;
        case Operation::CreateMessageInOtherRoom:
            createMessage(4, 11, QStringLiteral("m"));
            break;
        case Operation::CreateThreeMessages:
            // A braced list is evaluated from left to right, so the ids are drawn in the order
            // one, two, three, which is also the order the row expects on each device.
            textMessageEngine()->createOrUpdateTextMessages(
                {newMessage(QStringLiteral("one")), newMessage(QStringLiteral("two")),
                 newMessage(QStringLiteral("three"))});
            break;
        // The braces are needed because C++ does not allow a jump to a later case label past the
        // initialisation of a local that is still in scope.
        case Operation::UpdateMessage: {
            const TextMessage &m = m_message;
            textMessageEngine()->updateTextMessage(TextMessage(m.textMessageId(), m.userId(), m.roomId(),
                                                               m.parentTextMessageId(), m.textMessageType(),
                                                               m.textMarkupType(), QStringLiteral("edited"),
                                                               m.properties(), m.createdUtcMillis(),
                                                               m.lastModifiedUtcMillis() + 1));
            break;
        }
        case Operation::DeleteMessage:
            textMessageEngine()->deleteTextMessage(m_message.textMessageId());
            break;
        case Operation::CreateAttachment:
            m_engine.attachmentEngine()->createAttachmentForTextMessage(m_message.textMessageId(),
                                                                        QStringLiteral("b.txt"), 5);
            break;
        case Operation::UpdateAttachment: {
            const Attachment &a = m_attachment;
            // Everything but the file name is copied, and the last-modified time is one
            // millisecond later than before.
            m_engine.attachmentEngine()->updateAttachment(
                Attachment(a.attachmentId(), a.textMessageId(), a.roomId(), a.attachmentState(),
                           QStringLiteral("c.txt"), a.fileSize(), a.fileChecksum(), a.properties(),
                           a.createdUtcMillis(), a.lastModifiedUtcMillis() + 1));
            break;
        }
        case Operation::DeleteAttachment:
            m_engine.attachmentEngine()->deleteAttachment(m_attachment.attachmentId());
            break;
        case Operation::SetPicture:
            m_engine.userPictureEngine()->setUserPicture(2, QByteArray("png"), UserPictureProperties());
            break;
        case Operation::DeletePicture:
            m_engine.userPictureEngine()->setUserPicture(2, QByteArray("png"), UserPictureProperties());
            // Takes the events of setting the picture out of the way, so the test's own received()
            // shows only the deletion, "data=0", and not "data=3" before it.
            received();
            m_engine.userPictureEngine()->deleteUserPicture(2);
            break;
        case Operation::UpdateRoom: {
            Room room = m_engine.roomEngine()->findRoomByRoomId(10);
            m_engine.roomEngine()->updateRoom(Room(room.roomId(), room.roomType(), QStringLiteral("Renamed"),
                                                   room.properties(), room.createdUtcMillis(),
                                                   room.lastModifiedUtcMillis() + 1));
            break;
        }
        case Operation::RelateUser:
            // User 5 was in no room until now, yet the row expects u5 next to u2b and u3: the
            // audience includes the member who has just been added.
            m_engine.userToRoomRelationEngine()->createUserToRoomRelation(
                UserToRoomRelation(5, 10, UserToRoomRelationProperties()));
            break;
        case Operation::MarkAsRead:
            // User 3 reads the message of user 2 in room 10. The row expects an empty string, so
            // no device is told, not even the reader's own.
            textMessageEngine()->setReadTimestampsForUnreadTextMessagesInRoom(10, 3);
            break;
        }
    }
};

TEST_P(EngineEventHandlerTest, EachChangeReachesExactlyItsAudience)
{
    const RoutingCase &row = GetParam();
    // Must be empty before the change is made; otherwise leftovers from login or setup would be
    // counted as the result of the operation.
    EXPECT_EQ(received(), "");
    perform(row.operation);
    EXPECT_EQ(received(), row.expected);
    expectNoSecretOnTheWire();
}

// GoogleTest requires the generated names to be unique within the suite and made of letters,
// digits and underscores, which the name of a new row should respect.
INSTANTIATE_TEST_SUITE_P(
    Routing, EngineEventHandlerTest, testing::ValuesIn(routingCases),
    rowName<RoutingCase>);

TEST_F(EngineEventHandlerFixture, ANewUserJoinsTheFlaggedRoomsInTheirOrderAndItsPartnersResynchronise)
{
    RoomProperties flagged;
    flagged.m_autoAddNewUsersToThisRoom = true;
    // Rooms 20, 21 and 23 carry the flag and 22 does not. The gap in the middle shows that the
    // flag decides, not the position or the range of ids.
    for (qint64 roomId : {20, 21, 22, 23}) {
        // Inserted through the DAO instead of the room engine, so the rooms are simply there; the
        // empty received() below confirms that no device heard of this setup.
        m_engine.storageCache().roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("R%1").arg(roomId),
                                                           roomId == 22 ? RoomProperties() : flagged, 1, 1));
    }
    m_engine.relate(2, 21);
    m_engine.relate(5, 22);
    QList<qint64> relatedRoomIds;
    // Connected after the two relate() calls, so the list can hold only relations made from here
    // on, in the order they are announced.
    QObject::connect(&m_engine, &Engine::engineEvent, [&](const EngineEvent &event) {
        if (event.type() == EngineEventType::UserToRoomRelationCreatedEngineEvent)
            relatedRoomIds.append(static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).roomId());
    });
    EXPECT_EQ(received(), "");

    UserEngine *const users = m_engine.userEngine();
    // The fixture's users were written past the engine, so the id is chosen here.
    const qint64 userId = 9;
    users->createUser(User(userId, QStringLiteral("newcomer"), QStringLiteral("$argon2id$stored9"), UserStatus::Active,
                           false, UserProperties(), 1, 1));

    EXPECT_EQ(relatedRoomIds, QList<qint64>({20, 21, 23}));
    // The result includes the new user itself. User 2 is there through room 21, while user 5
    // shares only room 22, which the newcomer did not join.
    const FlatSet<qint64> mutual = m_engine.userToRoomRelationEngine()->userIdsByMutualRooms(userId);
    EXPECT_EQ(QList<qint64>(mutual.begin(), mutual.end()), QList<qint64>({2, userId}));
    // The relation of room 22 was never made, so user 5 hears nothing; the administrator hears of the user.
    EXPECT_EQ(received(), "admin=69; u2b=69");
    expectNoSecretOnTheWire();
}

enum class UserChange { Rename, Password, Suspend, Profile, AdminFlag };

struct UserChangeCase
{
    const char *name;
    UserChange change;
    // True where the user name, the password hash or the status changes. A changed profile or
    // administrator flag is still announced but leaves the sessions running.
    bool endsSessions;
};

const UserChangeCase userChangeCases[] = {
    {"Rename", UserChange::Rename, true},
    {"Password", UserChange::Password, true},
    {"Suspend", UserChange::Suspend, true},
    {"Profile", UserChange::Profile, false},
    {"AdminFlag", UserChange::AdminFlag, false},
};

class EngineEventHandlerUserChangeTest : public EngineEventHandlerFixture,
                                         public testing::WithParamInterface<UserChangeCase>
{
protected:
    // Copies the user and alters one property, so a row tests a single cause. The last-modified
    // time moves on by one millisecond in every case.
    static User changed(const User &user, UserChange change)
    {
        QString userName = user.userName();
        QString passwordHash = user.passwordHash();
        UserStatus status = user.status();
        bool isAdmin = user.isAdmin();
        UserProperties properties = user.properties();
        switch (change) {
        case UserChange::Rename:
            userName += QLatin1Char('x');
            break;
        case UserChange::Password:
            passwordHash = QStringLiteral("$argon2id$stored-new");
            break;
        case UserChange::Suspend:
            status = UserStatus::Suspended;
            break;
        case UserChange::Profile:
            properties.m_firstName = QStringLiteral("First");
            break;
        case UserChange::AdminFlag:
            isAdmin = !isAdmin;
            break;
        }
        return User(user.userId(), userName, passwordHash, status, isAdmin, properties, user.createdUtcMillis(),
                    user.lastModifiedUtcMillis() + 1);
    }
};

TEST_P(EngineEventHandlerUserChangeTest, CredentialsOrStatusEndTheSessionsASecondLaterAndAllResynchronise)
{
    const UserChangeCase &row = GetParam();
    EXPECT_EQ(received(), "");
    // QPointer turns null when the session object is destroyed, which lets the test ask about a
    // session that may already be gone.
    const QPointer<UserSession> first = m_user4;
    const QPointer<UserSession> second = m_user4second;
    // Both later ticks are counted from this offset, so the 100 ms that received() adds in between
    // do not shift the deadline.
    const qint64 start = m_clock.offset();
    UserEngine *const users = m_engine.userEngine();
    users->updateUser(changed(users->findUserByUserId(4), row.change));

    // The administrators and the user's own room partners, the user included, in every case.
    EXPECT_EQ(received(), "admin=69; u4=69; u4second=69");
    // Just short of the full second both sessions must still exist in every row, which leaves the
    // devices time to receive the message checked above.
    m_clock.tickAt(start + 950);
    // Delivers waiting deferred deletions at once instead of leaving them to an event loop.
    // Without it a session already marked for deletion would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());

    m_clock.tickAt(start + 1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first.isNull(), row.endsSessions);
    EXPECT_EQ(second.isNull(), row.endsSessions);
    // The pool has to agree with the pointers: user 4 has either no session left or both, u4 and
    // u4second.
    EXPECT_EQ(m_pool->userSessionsByUserId(4).size(), row.endsSessions ? 0 : 2);
    expectNoSecretOnTheWire();
}

INSTANTIATE_TEST_SUITE_P(
    UserChanges, EngineEventHandlerUserChangeTest, testing::ValuesIn(userChangeCases),
    rowName<UserChangeCase>);

// The rename schedules the end of both sessions of user 4, but one is destroyed before the second
// is over. The tick must then end the other without touching the deleted one, and the pool must
// list neither.
TEST_F(EngineEventHandlerFixture, ASessionThatEndsFirstTakesItsPendingEndAlong)
{
    const qint64 start = m_clock.offset();
    UserEngine *const users = m_engine.userEngine();
    const User user = users->findUserByUserId(4);
    users->updateUser(User(4, QStringLiteral("renamed"), user.passwordHash(), user.status(), user.isAdmin(),
                           user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis() + 1));
    // Deleted directly and not through the pool, so the pool has to notice the destruction by
    // itself for the final check to hold.
    delete m_user4;
    m_clock.tickAt(start + 1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_pool->userSessionsByUserId(4).isEmpty());
}

TEST_F(EngineEventHandlerFixture, AnAttachmentChangeOfAMissingMessageIsLoggedAndDropped)
{
    EXPECT_EQ(received(), "");
    const Attachment &a = m_attachment;
    // Keeps the room id of the real attachment and changes only the message id to 999, which the
    // fixture never created. A usable room id alone must therefore not lead to a delivery.
    const Attachment orphan(a.attachmentId(), 999, a.roomId(), a.attachmentState(), a.fileName(), a.fileSize(),
                            a.fileChecksum(), a.properties(), a.createdUtcMillis(), a.lastModifiedUtcMillis());
    // The signals are emitted by hand, past the attachment engine, because the point is how the
    // handler reacts to the event and not how it comes about.
    emit m_engine.engineEvent(AttachmentUpdatedEngineEvent(orphan, a));
    emit m_engine.engineEvent(AttachmentDeletedEngineEvent(a.attachmentId(), 999));
    EXPECT_EQ(received(), "");
    // One entry for the update and one for the deletion. The list is compared whole, so any
    // further critical log entry fails the test as well.
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList({QStringLiteral("TextMessage not found by textMessageId=999"),
                                                      QStringLiteral("TextMessage not found by textMessageId=999")}));
}

} // namespace
