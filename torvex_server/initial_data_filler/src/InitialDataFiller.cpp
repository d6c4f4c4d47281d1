/*
 * Fills a database that has no users yet, either with the few accounts from the settings or by
 * starting the test data filler when a configuration path is given. createInitialData first checks
 * the accounts, then creates them, a private room between the administrator and each test user, a
 * public welcome room with everyone in it, and the first messages. Rooms need the user ids and
 * messages need the rooms, so the order matters. The administrator always stands first in the
 * account and id lists, and later steps find users by that position.
 */
#include "InitialDataFiller.h"

#include "Engine.h"
#include "InitialAccountPictures.h"
#include "InitialMessageTexts.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TorvexUserNameInputValidator.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/InitialTestDataFiller.h"
#include "impl/TestDataFillerContext.h"
#include "input_validators/PasswordInputValidator.h"
#include "server/TorvexServer.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>

namespace {

constexpr int PasswordStrengthCheck = 1;

// One account ready to be created. The picture is borrowed, not owned, and createAccounts
// dereferences it unchecked, so it must be set; the pictures used here live in statics.
struct InitialAccount
{
    QString userName;
    QString password;
    QString nickname;
    bool isAdmin = false;
    const QByteArray *picture = nullptr;
};

const QString InSettings = QStringLiteral(" in the initial accounts settings");

// Empty when the account may be made; else why not, naming the setting ("the administrator", "test user 1").
QString refusalOf(Engine *engine, const QString &who, const QString &userName, const QString &password)
{
    // Empty values are caught before the validators run, to name the missing setting: "no user
    // name of test user 1 in the initial accounts settings."
    if (userName.isEmpty())
        return QStringLiteral("no user name of ") + who + InSettings + QLatin1Char('.');
    if (password.isEmpty())
        return QStringLiteral("no password of ") + who + InSettings + QLatin1Char('.');
    const InputValidationResult nameResult = TorvexUserNameInputValidator(engine, nullptr).validate(userName);
    if (!nameResult.isValid())
        return QStringLiteral("the user name of ") + who + InSettings + QStringLiteral(" is refused: ")
            + nameResult.errorText();
    const InputValidationResult passwordResult = PasswordInputValidator(PasswordStrengthCheck).validate(password);
    if (!passwordResult.isValid())
        return QStringLiteral("the password of ") + who + InSettings + QStringLiteral(" is refused: ")
            + passwordResult.errorText();
    return QString();
}

// The test users when both may be made; none, with one Warning, when one may not.
QList<InitialTestUserSettings> usableTestUsers(Engine *engine, const InitialAccountsSettings &settings)
{
    // The user table refuses a taken name by an exception, which would end the start-up.
    QStringList takenNames{settings.m_administratorUserName};
    for (qsizetype i = 0; i < settings.m_testUsers.size(); ++i) {
        const InitialTestUserSettings &user = settings.m_testUsers[i];
        const QString who = QStringLiteral("test user %1").arg(i + 1);
        QString refusal = refusalOf(engine, who, user.m_userName, user.m_password);
        // The list starts with the administrator's name and grows with each user, so a clash with
        // the administrator or with an earlier test user is found at the later of the two.
        if (refusal.isEmpty() && takenNames.contains(user.m_userName)) {
            refusal = QStringLiteral("the user name of ") + who + InSettings
                + QStringLiteral(" is refused: another initial account has it");
        }
        takenNames.append(user.m_userName);
        if (!refusal.isEmpty()) {
            qWarning().noquote() << QStringLiteral("Test users not created: ") + refusal;
            // One refused user drops both, because createInitialData reads entries 0 and 1 as soon
            // as the list is not empty.
            return {};
        }
    }
    return settings.m_testUsers;
}

void createAccounts(Engine *engine, bool isCloudModeEnabled, const QList<InitialAccount> &accounts)
{
    QStringList passwords;
    for (const InitialAccount &account : accounts)
        passwords.append(account.password);
    // All verifiers at once, off this thread.
    const QStringList verifiers = PasswordVerifierThreadPool::verifiersOf(passwords);

    UserEngine *userEngine = engine->userEngine();
    // verifiers[i] belongs to accounts[i], as the passwords were gathered in the same order. The
    // user is stored with the verifier, not with the password.
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const InitialAccount &account = accounts[i];
        UserProperties properties;
        properties.m_nickname = account.nickname;
        // A cloud administrator dates from the epoch, so that the control link's first update always wins.
        const qint64 time = account.isAdmin && isCloudModeEnabled ? 0 : QDateTime::currentMSecsSinceEpoch();
        const qint64 userId = userEngine->nextUserId();
        userEngine->createUser(User(userId, account.userName, verifiers[i], UserStatus::Active, account.isAdmin,
                                    properties, time, time));
        // The picture is set under the id that the user was just created with, so it comes after
        // createUser.
        engine->userPictureEngine()->setUserPicture(userId, *account.picture, UserPictureProperties());
    }
}

qint64 privateRoomId(RoomEngine *roomEngine, qint64 userId, qint64 otherUserId)
{
    // The id is not taken from the creation: the room is looked up again by the same pair of
    // users.
    roomEngine->createPrivateRoom(userId, otherUserId);
    return roomEngine->findPrivateRoom(userId, otherUserId).roomId();
}

void postMessage(Engine *engine, qint64 senderId, qint64 roomId, const QString &text)
{
    engine->textMessageEngine()->createNewTextMessage(senderId, roomId, 0, TextMessageType::Regular,
                                                      TextMarkupType::TextHtml, text, TextMessageProperties());
}

} // namespace

bool fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings)
{
    // Passes the real starter; the overload below takes it as a parameter, so that a caller can
    // put another in its place.
    return fillInitialData(testDataFillerConfigPath, isCloudModeEnabled, server, settings, startTestDataFiller);
}

bool fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings, const TestDataFillerStart &startTestDataFiller)
{
    // A single existing user is enough to leave the database as it is, and that counts as success.
    // A restart after a successful fill therefore adds nothing.
    if (!server->engine()->userEngine()->selectAllUsers().isEmpty())
        return true;
    if (testDataFillerConfigPath.isEmpty()) {
        createInitialData(server->engine(), isCloudModeEnabled, settings);
        // True even when the administrator was refused and nothing was created: createInitialData
        // reports that by a warning only.
        return true;
    }
    if (isCloudModeEnabled) {
        qCritical().noquote() << "Test data is never made in cloud mode: its accounts have weak passwords.";
        return false;
    }
    return startTestDataFiller(testDataFillerConfigPath, server, settings);
}

bool startTestDataFiller(const QString &configPath, TorvexServer *server, const InitialAccountsSettings &settings)
{
    auto *context =
        new initial_data_filler_impl::TestDataFillerContext(configPath, server, settings, QRandomGenerator::global());
    // An invalid context is still owned here and must be deleted. A valid one is handed to the
    // filler, and no pointer to either is kept after the start.
    if (!context->isValid()) {
        delete context;
        return false;
    }
    qWarning().noquote() << "Test data: every generated account has its base user name as password.";
    (new initial_data_filler_impl::InitialTestDataFiller(context))->start();
    return true;
}

QString initialAdministratorRefusal(Engine *engine, const InitialAccountsSettings &settings)
{
    const QString prefix = QStringLiteral("Initial data not created: ");
    // The two empty cases are caught here for their own wording, so the matching branches of
    // refusalOf serve only the test users.
    if (settings.m_administratorUserName.isEmpty())
        return prefix + QStringLiteral("no administrator user name") + InSettings + QLatin1Char('.');
    if (settings.m_administratorPassword.isEmpty())
        return prefix + QStringLiteral("no administrator password") + InSettings + QLatin1Char('.');
    const QString refusal = refusalOf(engine, QStringLiteral("the administrator"), settings.m_administratorUserName,
                                      settings.m_administratorPassword);
    return refusal.isEmpty() ? QString() : prefix + refusal;
}

void createInitialData(Engine *engine, bool isCloudModeEnabled, const InitialAccountsSettings &settings)
{
    // Comes before any write. A refused administrator leaves the user table empty, so the next
    // start tries again with the settings it is given then.
    const QString refusal = initialAdministratorRefusal(engine, settings);
    if (!refusal.isEmpty()) {
        qWarning().noquote() << refusal;
        return;
    }
    const QList<InitialTestUserSettings> testUsers = usableTestUsers(engine, settings);
    const bool hasTestUsers = !testUsers.isEmpty();

    // The administrator takes index 0 and the test users 1 and 2; the rooms and messages below
    // rely on this order.
    QList<InitialAccount> accounts{{settings.m_administratorUserName, settings.m_administratorPassword,
                                    settings.m_administratorNickname, true, &InitialAccountPictures::administrator()}};
    if (hasTestUsers) {
        // Only the stored nickname carries the suffix: a display name "Anna" becomes "Anna (Test
        // User)", while the welcome text below uses plain "Anna".
        const QString suffix = QStringLiteral(" (Test User)");
        accounts.append({testUsers[0].m_userName, testUsers[0].m_password, testUsers[0].m_displayName + suffix,
                         false, &InitialAccountPictures::firstTestUser()});
        accounts.append({testUsers[1].m_userName, testUsers[1].m_password, testUsers[1].m_displayName + suffix,
                         false, &InitialAccountPictures::secondTestUser()});
    }
    createAccounts(engine, isCloudModeEnabled, accounts);

    // From here on the accounts as stored: one the user engine refused is missing, and what needs it fails.
    UserEngine *userEngine = engine->userEngine();
    // Keeps the order of accounts, so userIds[i] belongs to accounts[i].
    QList<qint64> userIds;
    for (const InitialAccount &account : accounts)
        userIds.append(userEngine->findUserByUserName(account.userName).userId());

    RoomEngine *roomEngine = engine->roomEngine();
    QList<qint64> privateRoomIds;
    // Starts at 1 to pair the administrator with each test user: three accounts give two rooms,
    // the administrator alone gives none.
    for (qsizetype i = 1; i < userIds.size(); ++i)
        privateRoomIds.append(privateRoomId(roomEngine, userIds[0], userIds[i]));

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const Room welcomeRoom(roomEngine->nextRoomId(), RoomType::Public, QStringLiteral("Welcome!"), RoomProperties(),
                           now, now);
    UserToRoomRelationProperties pinned;
    pinned.m_isPinned = true;
    UserToRoomRelationSet members;
    // Every account joins with the same pinned relation, and the members are passed along with the
    // room when it is created.
    for (const qint64 userId : userIds)
        members.insert(UserToRoomRelation(userId, welcomeRoom.roomId(), pinned));
    roomEngine->createRoom(welcomeRoom, members);

    for (qsizetype i = 0; i < privateRoomIds.size(); ++i) {
        // Room i was made for the user at i + 1, since the administrator has no room of his own:
        // room 0 gets its message from userIds[1], room 1 from userIds[2].
        postMessage(engine, userIds[i + 1], privateRoomIds[i],
                    InitialMessageTexts::testUserText(accounts[i + 1].userName));
    }
    // The first test user greets when there are test users. Otherwise userIds holds only the
    // administrator, who posts the text without names.
    if (hasTestUsers) {
        postMessage(engine, userIds[1], welcomeRoom.roomId(),
                    InitialMessageTexts::welcomeText(testUsers[0].m_displayName, testUsers[1].m_displayName));
    } else {
        postMessage(engine, userIds[0], welcomeRoom.roomId(), InitialMessageTexts::welcomeText(QString(), QString()));
    }
}
