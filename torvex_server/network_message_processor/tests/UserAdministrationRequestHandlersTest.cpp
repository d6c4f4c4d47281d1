/*
 * Runs requests that create, rename, import and change accounts against a real processor and
 * engine, then compares the answer with what is stored. Passwords are hashed and checked on a
 * thread pool, so several requests stop halfway. Tests use this by blocking the pool, changing the
 * account in the meantime and letting the pool go, to see that a handler looks at the account
 * again before it writes. Accounts are put straight into the engine during preparation, before
 * their clients connect. Where a request must change nothing, a snapshot taken just before it is
 * compared with one taken after.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RequestHandler.h"
#include "RequestProcessingFixture.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "TorvexUserNameInputValidator.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/handlers/users/ImportUsersRequestHandler.h"
#include "input_validators/InputValidationResult.h"
#include "input_validators/PasswordInputValidator.h"
#include "messages/accounts/CreateUserResponse.h"
#include "messages/accounts/SetUserNameResponse.h"
#include "messages/accounts/SetUserPasswordResponse.h"
#include "messages/diagnostics/PingTimesRequest.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"
#include "messages/users/CreateUserRequest.h"
#include "messages/users/ImportUsersRequest.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserNameRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "messages/users/SetUserProfileFieldsRequest.h"
#include "messages/users/SetUserStatusRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "settings/DirectoryServerOptions.h"
#include "sets/UserSet.h"
#include "sets/UserToRoomRelationSet.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The password of each account made with addUser, so tests can check whether it still opens the
// account after a request.
const QString kAdministrationPassword = QStringLiteral("Old-secret-1");

// Passes the message on as the wanted class, or returns null if it is null or of another class.
// Ownership moves only after the check has succeeded; a message that does not fit is destroyed on
// return.
template<class Message>
std::unique_ptr<Message> administrationAnswerAs(std::unique_ptr<NetworkMessage> message)
{
    if (!dynamic_cast<Message *>(message.get()))
        return nullptr;
    return std::unique_ptr<Message>(static_cast<Message *>(message.release()));
}

// Account requests through the real processor and engine, with Argon2 cheap enough for many verifiers.
class UserAdministrationTest : public testing::Test
{
protected:
    UserAdministrationTest() { PasswordVerifier::setCostParameters({8, 1, 1}); }
    // A test that leaves early through a failed assertion may still hold the pool, so the threads
    // are released before waitForDone, which would otherwise not return. The wait must also end
    // before the members go, because the waiting jobs use m_poolHold. The cost parameters are
    // static and would carry over to other tests, so they are put back last.
    ~UserAdministrationTest() override
    {
        releasePasswordPool();
        PasswordVerifierThreadPool::instance()->waitForDone();
        PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
    }

    UserEngine *users() { return m_fixture.engine().userEngine(); }

    // Stores an account directly in the engine, without a request or its checks. Both timestamps
    // are 5, far from the server clock, so a test can see whether a request left a stamp alone or
    // renewed it.
    qint64 addUser(const QString &userName, bool isAdmin = false, UserStatus status = UserStatus::Active,
                   const UserProperties &properties = UserProperties())
    {
        const qint64 userId = users()->nextUserId();
        users()->createUser(User(userId, userName, PasswordVerifier::fromPassword(kAdministrationPassword), status,
                                 isAdmin, properties, 5, 5));
        return userId;
    }

    // The answer to the request; events the client receives before it (of its own account's change) are skipped.
    template<class Answer>
    std::unique_ptr<Answer> ask(ProcessingClient &client, const Request &request)
    {
        // Old messages are drained before the frame goes out; after that the answer is found by
        // its request id. Null means that no such answer came or that it was of another class.
        m_fixture.drain(*client.peer);
        client.peer->sendFrame(request.toByteArray(false));
        return administrationAnswerAs<Answer>(answerTo(*client.peer, request.requestId()));
    }

    // Passes over events and over answers to other requests, and drops them. Callers that wait for
    // two answers in unknown order therefore cannot call it once for each id and need a loop of
    // their own.
    static std::unique_ptr<NetworkMessage> answerTo(TlsFrameClient &peer, qint32 requestId)
    {
        while (std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(peer)) {
            if (message->isResponse() && static_cast<const Response &>(*message).requestId() == requestId)
                return message;
        }
        return nullptr;
    }

    // Asks the server's own validator, so expected texts are not written out here. The result
    // depends on the names stored at the moment of the call: for a name that is free and well
    // formed the text is empty. It serves for malformed names as well as for taken ones.
    QString takenNameText(const QString &userName)
    {
        return TorvexUserNameInputValidator(&m_fixture.engine(), nullptr).validate(userName).errorText();
    }

    // Every thread of the password pool waits until release, so that requests stop before their answer.
    void holdPasswordPool()
    {
        // One waiting job per thread fills the pool: with four threads, four jobs wait on the
        // semaphore and whatever a request adds stays queued. The number is kept so that the
        // release matches it.
        QThreadPool *const pool = PasswordVerifierThreadPool::instance();
        m_poolThreads = pool->maxThreadCount();
        for (int i = 0; i < m_poolThreads; ++i)
            pool->start([this] { m_poolHold.acquire(); });
    }
    // Gives one permit to each waiting job. Setting the count to zero makes a second call
    // harmless, which matters because the destructor calls this again after a test has done so
    // itself.
    void releasePasswordPool()
    {
        m_poolHold.release(m_poolThreads);
        m_poolThreads = 0;
    }

    RequestProcessingFixture m_fixture;
    // Starts without permits, so a job that acquires one waits until releasePasswordPool().
    QSemaphore m_poolHold;
    int m_poolThreads = 0;
};

// One attempt to create an account, and which validator, if any, is expected to refuse it.
struct CreateUserCase
{
    const char *name;
    QString userName;
    QString password;
    // Empty when the account is created.
    enum { None, NameText, PasswordText } failure;
};

// The name "admin" is taken because the test stores its administrator under it. Each refused row
// has one bad field and a good other one, so the expected text can come from a single validator.
const CreateUserCase kCreateUserCases[] = {
    {"Valid", QStringLiteral("newbie"), QStringLiteral("Pass-word-9"), CreateUserCase::None},
    {"TakenName", QStringLiteral("admin"), QStringLiteral("Pass-word-9"), CreateUserCase::NameText},
    {"EmptyName", QString(), QStringLiteral("Pass-word-9"), CreateUserCase::NameText},
    {"NameWithSpace", QStringLiteral("new bie"), QStringLiteral("Pass-word-9"), CreateUserCase::NameText},
    {"EmptyPassword", QStringLiteral("newbie"), QString(), CreateUserCase::PasswordText},
    {"PasswordWithSpace", QStringLiteral("newbie"), QStringLiteral("pass word"), CreateUserCase::PasswordText},
};

class CreateUserTest : public UserAdministrationTest, public testing::WithParamInterface<CreateUserCase>
{
};

} // namespace

// A refused creation must answer with the validator's words and leave the stored state alone; an
// accepted one must store exactly the requested account with fresh timestamps.
TEST_P(CreateUserTest, CreatesAValidAccountOrAnswersTheValidatorsText)
{
    ASSERT_TRUE(m_fixture.isValid());
    const CreateUserCase &row = GetParam();
    ProcessingClient admin = m_fixture.connectAs(addUser(QStringLiteral("admin"), true));
    UserProperties properties;
    properties.m_nickname = QStringLiteral("Nick");
    // The texts are worked out before the request, while the stored names are still those the
    // handler will judge by.
    const QString expectedText = row.failure == CreateUserCase::NameText ? takenNameText(row.userName)
                                 : row.failure == CreateUserCase::PasswordText
                                     ? PasswordInputValidator(1).validate(row.password).errorText()
                                     : QString();
    const QString before = m_fixture.snapshot();

    const auto response = ask<CreateUserResponse>(admin, CreateUserRequest(21, row.userName, row.password, properties));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 21);
    EXPECT_EQ(response->error().errorText(), expectedText);
    if (row.failure != CreateUserCase::None) {
        // Guards the comparison above: if the validator accepted the bad value, both texts would
        // be empty and would match without a refusal.
        EXPECT_FALSE(expectedText.isEmpty());
        EXPECT_TRUE(response->createdUser().isNull());
        EXPECT_EQ(m_fixture.snapshot(), before);
        return;
    }
    const User stored = users()->findUserByUserName(row.userName);
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(response->createdUser().userId(), stored.userId());
    // The serializer blanks the hash: the client never sees the verifier.
    EXPECT_TRUE(response->createdUser().passwordHash().isEmpty());
    EXPECT_EQ(response->createdUser().properties(), properties);
    // What is stored is a verifier and not the password. The second check shows that it was made
    // from the password sent.
    EXPECT_TRUE(PasswordVerifier::isVerifier(stored.passwordHash()));
    EXPECT_TRUE(stored.checkPassword(row.password));
    // The request carries no status or role, so the new account is active and not an
    // administrator.
    EXPECT_EQ(stored.status(), UserStatus(UserStatus::Active));
    EXPECT_FALSE(stored.isAdmin());
    EXPECT_EQ(stored.createdUtcMillis(), m_fixture.clock().utcNow());
    EXPECT_EQ(stored.lastModifiedUtcMillis(), stored.createdUtcMillis());
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateUserTest, testing::ValuesIn(kCreateUserCases), rowName<CreateUserCase>);

// The name is checked once before hashing and must be checked again when the account is stored.
// Both requests get past the first check while the pool is held, so the second one decides.
TEST_F(UserAdministrationTest, OfTwoCreationsOfOneNameWaitingForThePoolOnlyTheFirstGetsIt)
{
    ASSERT_TRUE(m_fixture.isValid());
    ProcessingClient admin = m_fixture.connectAs(addUser(QStringLiteral("admin"), true));
    m_fixture.drain(*admin.peer);
    // The pool has to be held before the frames go out, or the first account could be stored
    // before the second request is read.
    holdPasswordPool();

    for (const qint32 requestId : {31, 32}) {
        admin.peer->sendFrame(CreateUserRequest(requestId, QStringLiteral("twin"), QStringLiteral("Pass-word-9"),
                                                UserProperties())
                                  .toByteArray(false));
    }
    // Both have passed the name check and wait for the pool.
    ASSERT_TRUE(m_fixture.receivesNothingElse(*admin.peer));
    // Nothing is stored before the hashing is done, so the name still counts as free for both.
    EXPECT_TRUE(users()->findUserByUserName(QStringLiteral("twin")).isNull());
    releasePasswordPool();

    // Whichever verifier comes back first takes the name.
    QList<ResponseError> errors;
    QList<bool> isCreated;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CreateUserResponse> answer;
        // Each message is consumed by the conversion. Events turn into null and are skipped; the
        // loop ends at the first creation answer, or with no answer when nothing more comes.
        while (std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(*admin.peer)) {
            if ((answer = administrationAnswerAs<CreateUserResponse>(std::move(message))))
                break;
        }
        ASSERT_TRUE(answer);
        errors.append(answer->error());
        isCreated.append(!answer->createdUser().isNull());
    }
    // If the refusal arrived first, the two entries change places. Both lists are swapped
    // together, so each error stays beside its own result and the comparison below does not depend
    // on the order of the threads.
    if (errors.at(0) != ResponseError()) {
        errors.swapItemsAt(0, 1);
        isCreated.swapItemsAt(0, 1);
    }
    // The expected refusal is worked out now, when "twin" is stored. Before that the validator
    // would have found the name free and given an empty text.
    EXPECT_EQ(errors, (QList<ResponseError>{ResponseError(),
                                            ResponseError::commonError(takenNameText(QStringLiteral("twin")))}));
    EXPECT_EQ(isCreated, (QList<bool>{true, false}));
    // Counts over all accounts, because a lookup by name would return one account even if two had
    // been stored.
    int twins = 0;
    for (const User &user : users()->selectAllUsers())
        twins += user.userName() == QStringLiteral("twin");
    EXPECT_EQ(twins, 1);
}

// Asking for the name an account already has is refused like any other taken name. None of the
// refused attempts may change the stored state, and the successful one at the end touches just the
// name and the modification time.
TEST_F(UserAdministrationTest, RenamingRefusesEveryNameInUseItsOwnIncluded)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);
    const QString before = m_fixture.snapshot();

    struct Rename
    {
        qint64 userId;
        QString userName;
        QString expectedText;
    };
    // The last row combines a free, well-formed name with an unknown account, so the text must be
    // about the account and not about the name.
    for (const Rename &rename : {Rename{aliceId, QStringLiteral("alice"), takenNameText(QStringLiteral("alice"))},
                                 Rename{aliceId, QStringLiteral("admin"), takenNameText(QStringLiteral("admin"))},
                                 Rename{aliceId, QStringLiteral("bad name"), takenNameText(QStringLiteral("bad name"))},
                                 Rename{404, QStringLiteral("fresh"), QStringLiteral("User not found by userId=404.")}}) {
        const auto response = ask<SetUserNameResponse>(admin, SetUserNameRequest(41, rename.userId, rename.userName));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->error(), ResponseError::commonError(rename.expectedText)) << rename.userName.toStdString();
        EXPECT_EQ(response->userId(), rename.userId);
    }
    EXPECT_EQ(m_fixture.snapshot(), before);

    // Moves the clock on after the refusals, before the one rename that succeeds. Its modification
    // stamp must equal this time while the creation stamp stays at 5.
    m_fixture.clock().advance(70);
    const auto renamed = ask<SetUserNameResponse>(admin, SetUserNameRequest(42, aliceId, QStringLiteral("alicia")));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->error(), ResponseError());
    const User stored = users()->findUserByUserId(aliceId);
    EXPECT_EQ(stored.userName(), QStringLiteral("alicia"));
    // The account is written back as a whole, so the test also makes sure that the password
    // survived the new name.
    EXPECT_TRUE(stored.checkPassword(kAdministrationPassword));
    EXPECT_EQ(stored.createdUtcMillis(), 5);
    EXPECT_EQ(stored.lastModifiedUtcMillis(), m_fixture.clock().utcNow());
}

namespace {

// Who sends the request. The suspended administrator is kept apart from the active one because his
// role gives him no exemption from the current password.
enum class PasswordSender { Self, ActiveAdministrator, SuspendedAdministrator };
// What is sent as the current password: the right or a wrong one, the result of
// User::calcPasswordHash for the right one, the stored verifier text itself, or nothing.
enum class CurrentPassword { Right, Wrong, Digest, VerifierText, Empty };

// One combination of sender, current password and new password, with the outcome that the test
// checks in its switch.
struct PasswordCase
{
    const char *name;
    PasswordSender sender;
    CurrentPassword current;
    bool isNewPasswordValid;
    enum { Changed, Mismatch, InvalidNewPassword } outcome;
};

// For senders who must prove the current password, that check comes before the one of the new
// password: "SelfWrongInvalidNew" has both wrong and expects the mismatch. The digest counts as
// the password, the stored verifier text does not. An active administrator succeeds with any
// current password, but his new one must still be valid.
const PasswordCase kPasswordCases[] = {
    {"SelfRight", PasswordSender::Self, CurrentPassword::Right, true, PasswordCase::Changed},
    {"SelfRightInvalidNew", PasswordSender::Self, CurrentPassword::Right, false, PasswordCase::InvalidNewPassword},
    {"SelfWrong", PasswordSender::Self, CurrentPassword::Wrong, true, PasswordCase::Mismatch},
    {"SelfWrongInvalidNew", PasswordSender::Self, CurrentPassword::Wrong, false, PasswordCase::Mismatch},
    {"SelfDigest", PasswordSender::Self, CurrentPassword::Digest, true, PasswordCase::Changed},
    {"SelfVerifierText", PasswordSender::Self, CurrentPassword::VerifierText, true, PasswordCase::Mismatch},
    {"SelfEmpty", PasswordSender::Self, CurrentPassword::Empty, true, PasswordCase::Mismatch},
    {"AdministratorRight", PasswordSender::ActiveAdministrator, CurrentPassword::Right, true, PasswordCase::Changed},
    {"AdministratorWrong", PasswordSender::ActiveAdministrator, CurrentPassword::Wrong, true, PasswordCase::Changed},
    {"AdministratorEmpty", PasswordSender::ActiveAdministrator, CurrentPassword::Empty, true, PasswordCase::Changed},
    {"AdministratorVerifierText", PasswordSender::ActiveAdministrator, CurrentPassword::VerifierText, true,
     PasswordCase::Changed},
    {"AdministratorInvalidNew", PasswordSender::ActiveAdministrator, CurrentPassword::Empty, false,
     PasswordCase::InvalidNewPassword},
    {"SuspendedAdministratorRight", PasswordSender::SuspendedAdministrator, CurrentPassword::Right, true,
     PasswordCase::Changed},
    {"SuspendedAdministratorWrong", PasswordSender::SuspendedAdministrator, CurrentPassword::Wrong, true,
     PasswordCase::Mismatch},
    {"SuspendedAdministratorEmpty", PasswordSender::SuspendedAdministrator, CurrentPassword::Empty, true,
     PasswordCase::Mismatch},
};

class SetUserPasswordTest : public UserAdministrationTest, public testing::WithParamInterface<PasswordCase>
{
};

} // namespace

// Goes through the table with one request per row. Alice exists in each row, but she is the target
// only for herself and the active administrator.
TEST_P(SetUserPasswordTest, ChangesOnlyWithTheRightCurrentPasswordOrAsActiveAdministrator)
{
    ASSERT_TRUE(m_fixture.isValid());
    const PasswordCase &row = GetParam();
    // Targets start with the forced-change flag set, so a successful change can be seen to clear
    // it.
    UserProperties forced;
    forced.m_isUserForcedToChangeItsPassword = true;
    const qint64 aliceId = addUser(QStringLiteral("alice"), false, UserStatus::Active, forced);
    const qint64 senderId =
        row.sender == PasswordSender::Self ? aliceId
        : row.sender == PasswordSender::ActiveAdministrator
            ? addUser(QStringLiteral("admin"), true)
            // A suspended administrator counts as none: he changes his own password like anyone.
            : addUser(QStringLiteral("suspended"), true, UserStatus::Suspended, forced);
    // The suspended administrator changes his own account and not Alice's, which puts him in the
    // place of a user who must know his password.
    const qint64 targetId = row.sender == PasswordSender::SuspendedAdministrator ? senderId : aliceId;
    // Read before the request: its hash supplies the verifier text for one kind of row and is what
    // an unchanged account is compared with at the end.
    const User target = users()->findUserByUserId(targetId);
    const QString current = row.current == CurrentPassword::Right          ? kAdministrationPassword
                            : row.current == CurrentPassword::Wrong        ? QStringLiteral("Not-the-one-1")
                            : row.current == CurrentPassword::Digest       ? User::calcPasswordHash(kAdministrationPassword)
                            : row.current == CurrentPassword::VerifierText ? target.passwordHash()
                                                                           : QString();
    // The invalid password is refused for its space, like "pass word" in the creation cases.
    const QString newPassword = row.isNewPasswordValid ? QStringLiteral("New-secret-2") : QStringLiteral("new secret");
    ProcessingClient client = m_fixture.connectAs(senderId);
    // Sets the time of the change apart from the account's stamps and from the login, before the
    // snapshot is taken.
    m_fixture.clock().advance(100);
    const QString before = m_fixture.snapshot();

    const auto response = ask<SetUserPasswordResponse>(client, SetUserPasswordRequest(51, targetId, current, newPassword));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->userId(), targetId);
    const User stored = users()->findUserByUserId(targetId);
    switch (row.outcome) {
    // A change ends the test here. The two refusals leave the switch instead and share the checks
    // below it, which show that nothing was stored.
    case PasswordCase::Changed:
        EXPECT_EQ(response->error(), ResponseError());
        EXPECT_TRUE(stored.checkPassword(newPassword));
        // The old password must stop working, not merely be joined by the new one.
        EXPECT_FALSE(stored.checkPassword(kAdministrationPassword));
        EXPECT_FALSE(stored.properties().m_isUserForcedToChangeItsPassword);
        EXPECT_EQ(stored.lastModifiedUtcMillis(), m_fixture.clock().utcNow());
        return;
    case PasswordCase::Mismatch:
        EXPECT_EQ(response->error(), ResponseError::commonError(QStringLiteral(
                                         "Provided current password and real current password do not match.")));
        break;
    case PasswordCase::InvalidNewPassword:
        EXPECT_EQ(response->error(),
                  ResponseError::commonError(PasswordInputValidator(1).validate(newPassword).errorText()));
        break;
    }
    EXPECT_EQ(stored.passwordHash(), target.passwordHash());
    EXPECT_EQ(m_fixture.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetUserPasswordTest, testing::ValuesIn(kPasswordCases), rowName<PasswordCase>);

// The current password was right when the request was sent, but another one is stored while the
// check waits for the pool. The handler must notice that the account has moved on and refuse, or
// it would overwrite the newer password.
TEST_F(UserAdministrationTest, APasswordChangedWhileTheCheckRanMakesTheCheckStale)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    m_fixture.drain(*alice.peer);
    holdPasswordPool();
    alice.peer->sendFrame(
        SetUserPasswordRequest(52, aliceId, kAdministrationPassword, QStringLiteral("New-secret-2")).toByteArray(false));
    // Shows that the request is waiting for the pool and has not been answered, so the update
    // below really falls between sending and checking.
    ASSERT_TRUE(m_fixture.receivesNothingElse(*alice.peer));
    // The same account with another password and modification stamp 6 instead of 5, written
    // directly to the engine.
    const User meanwhile(aliceId, QStringLiteral("alice"), PasswordVerifier::fromPassword(QStringLiteral("Other-3")),
                         UserStatus::Active, false, UserProperties(), 5, 6);
    users()->updateUser(meanwhile);
    releasePasswordPool();

    const auto response = administrationAnswerAs<SetUserPasswordResponse>(answerTo(*alice.peer, 52));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->error(), ResponseError::commonError(QStringLiteral(
                                     "Provided current password and real current password do not match.")));
    // Compares the whole account, so the password, the stamp and the other fields must be those of
    // the change made in between.
    EXPECT_EQ(users()->findUserByUserId(aliceId), meanwhile);
}

// Both kinds of password request have accepted the account and wait for the pool when it
// disappears. Each must look it up again afterwards and must not bring it back by storing its own
// result.
TEST_F(UserAdministrationTest, AnAccountDeletedWhileThePoolWorkedIsNotFound)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);
    m_fixture.drain(*admin.peer);
    holdPasswordPool();
    admin.peer->sendFrames({ForceUserToChangeItsPasswordRequest(53, aliceId).toByteArray(false),
                            SetUserPasswordRequest(54, aliceId, QString(), QStringLiteral("New-secret-2"))
                                .toByteArray(false)});
    ASSERT_TRUE(m_fixture.receivesNothingElse(*admin.peer));
    users()->deleteUser(aliceId);
    // Taken after the deletion, so the comparison at the end asks whether the two requests changed
    // anything beyond it.
    const QString before = m_fixture.snapshot();
    releasePasswordPool();

    const QString notFound = QStringLiteral("User not found by userId=%1.").arg(aliceId);
    // The pool's threads finish in any order.
    QMap<qint32, ResponseError> errors;
    // The answers are collected by request id, so either may come first. Events are passed over,
    // and the assertion inside ends the test if the messages run out before both answers are
    // there.
    while (errors.size() < 2) {
        const std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(*admin.peer);
        ASSERT_TRUE(message);
        if (message->isResponse()) {
            const auto &response = static_cast<const Response &>(*message);
            errors.insert(response.requestId(), response.error());
        }
    }
    EXPECT_EQ(errors, (QMap<qint32, ResponseError>{{53, ResponseError::commonError(notFound)},
                                                   {54, ResponseError::commonError(notFound)}}));
    EXPECT_EQ(m_fixture.snapshot(), before);
}

// Follows a reset from the administrator's request to the user's own new password: the old
// password stops working at once, and the account stays flagged until the user has replaced the
// temporary one.
TEST_F(UserAdministrationTest, AForcedResetGivesATemporaryPasswordThatLogsInOnce)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);
    // Capturing starts before the request, so that whatever the server logs while it makes the
    // password is searched below.
    LogCapture log;

    const auto reset = ask<ForceUserToChangeItsPasswordResponse>(admin, ForceUserToChangeItsPasswordRequest(61, aliceId));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->error(), ResponseError());
    EXPECT_EQ(reset->userId(), aliceId);
    const QString temporary = reset->newTemporaryPassword();
    // The temporary password is 32 characters long and made of lower-case hexadecimal digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(temporary).hasMatch()) << temporary.toStdString();
    // The password belongs in the field of the answer and nowhere else: neither the answer's
    // printed form nor a captured log line may contain it.
    EXPECT_FALSE(reset->toString().contains(temporary));
    for (const QString &text : log.texts())
        EXPECT_FALSE(text.contains(temporary));
    User stored = users()->findUserByUserId(aliceId);
    EXPECT_TRUE(stored.checkPassword(temporary));
    EXPECT_FALSE(stored.checkPassword(kAdministrationPassword));
    EXPECT_TRUE(stored.properties().m_isUserForcedToChangeItsPassword);

    // The user then sets his own with the temporary one; that clears the flag.
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    // The temporary password is sent as the current one. Alice is no administrator, so the change
    // succeeds only if it is accepted as hers.
    const auto changed =
        ask<SetUserPasswordResponse>(alice, SetUserPasswordRequest(62, aliceId, temporary, QStringLiteral("Mine-4")));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->error(), ResponseError());
    stored = users()->findUserByUserId(aliceId);
    EXPECT_TRUE(stored.checkPassword(QStringLiteral("Mine-4")));
    EXPECT_FALSE(stored.properties().m_isUserForcedToChangeItsPassword);
}

// Two reasons for refusing a reset, and in neither case may the answer carry a temporary password.
TEST_F(UserAdministrationTest, AResetIsRefusedForAnUnknownAccountAndWhileTheDirectoryIsOn)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);

    const auto unknown = ask<ForceUserToChangeItsPasswordResponse>(admin, ForceUserToChangeItsPasswordRequest(63, 404));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->error(), ResponseError::commonError(QStringLiteral("User not found by userId=404.")));
    EXPECT_TRUE(unknown->newTemporaryPassword().isEmpty());

    // The option goes straight into the engine, and only after the first part, which needs the
    // directory off to get the answer about the unknown account.
    m_fixture.engine().serverPropertyEngine()->setDirectoryServerOptions(
        DirectoryServerOptions(true, HostPort(QStringLiteral("127.0.0.1"), 1), false, QString(), QString(), QString(),
                               QStringLiteral("uid"), false, 0, DirectoryFieldMapping()));
    const QString before = m_fixture.snapshot();
    // The directory's refusal comes before the account is looked up.
    for (const qint64 userId : {aliceId, qint64(404)}) {
        // The known account and the unknown one must get the same text, which shows that the
        // lookup has not been reached.
        const auto refused =
            ask<ForceUserToChangeItsPasswordResponse>(admin, ForceUserToChangeItsPasswordRequest(64, userId));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->error(), ResponseError::commonError(QStringLiteral(
                                        "User password reset is not available when using Directory Server")));
        EXPECT_TRUE(refused->newTemporaryPassword().isEmpty());
    }
    EXPECT_EQ(m_fixture.snapshot(), before);
}

// The handlers store the status and the role they are given. Statuses follow one another on the
// same account, from suspended to deletion in progress, before it is made an administrator.
TEST_F(UserAdministrationTest, StatusAndRoleAreStoredAsRequested)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);

    // Asking for a plain NetworkMessage accepts an answer of any class. The type, the error text
    // and the request id are then compared together through ProcessingAnswer.
    EXPECT_EQ(ProcessingAnswer::of(ask<NetworkMessage>(admin, SetUserStatusRequest(71, aliceId, UserStatus::Suspended))),
              (ProcessingAnswer{NetworkMessageType::SetUserStatusResponse, QString(), 71}));
    EXPECT_EQ(users()->findUserByUserId(aliceId).status(), UserStatus(UserStatus::Suspended));
    EXPECT_EQ(ProcessingAnswer::of(
                  ask<NetworkMessage>(admin, SetUserStatusRequest(72, aliceId, UserStatus::DeletionInProgress))),
              (ProcessingAnswer{NetworkMessageType::SetUserStatusResponse, QString(), 72}));
    EXPECT_EQ(users()->findUserByUserId(aliceId).status(), UserStatus(UserStatus::DeletionInProgress));

    EXPECT_EQ(ProcessingAnswer::of(ask<NetworkMessage>(admin, SetUserAdminRoleRequest(73, aliceId, true))),
              (ProcessingAnswer{NetworkMessageType::SetUserAdminRoleResponse, QString(), 73}));
    const User stored = users()->findUserByUserId(aliceId);
    EXPECT_TRUE(stored.isAdmin());
    // Changing the role must leave the rest of the account as it was, the password included.
    EXPECT_TRUE(stored.checkPassword(kAdministrationPassword));
    // An unknown account is refused by the permission check before the handler.
    EXPECT_EQ(ProcessingAnswer::of(ask<NetworkMessage>(admin, SetUserAdminRoleRequest(74, 404, true))),
              (ProcessingAnswer{NetworkMessageType::SetUserAdminRoleResponse,
                                QStringLiteral("Permission denied: User not found by userId=404."), 74}));
}

// A user may edit the descriptive fields of the profile, but not personal permissions or the two
// flags, even when the request carries other values for them.
TEST_F(UserAdministrationTest, ProfileFieldsKeepOneAddressAndTheStoredRightsAndFlags)
{
    ASSERT_TRUE(m_fixture.isValid());
    // Rights and flags are stored with values that differ from what the request will send, so it
    // shows which side wins. The old job title is there to be replaced.
    UserProperties storedProperties;
    storedProperties.m_personalGlobalPermissions.m_canChangePassword = PermissionState::Denied;
    storedProperties.m_isUserFromDirectoryServer = true;
    storedProperties.m_isUserForcedToChangeItsPassword = true;
    storedProperties.m_jobTitle = QStringLiteral("Old title");
    const qint64 aliceId = addUser(QStringLiteral("alice"), false, UserStatus::Active, storedProperties);
    ProcessingClient alice = m_fixture.connectAs(aliceId);

    UserProperties fields;
    fields.m_firstName = QStringLiteral("Alice");
    fields.m_lastName = QStringLiteral("Liddell");
    fields.m_dateOfBirth = QDate(1990, 5, 4);
    fields.m_phoneNumbers = {QStringLiteral("+1 555")};
    fields.m_emailAddresses = {QStringLiteral("a@example.org"), QStringLiteral("b@example.org"),
                               QStringLiteral("c@example.org")};
    // Both flags are sent as false, against the stored true. The job title is left unset, and the
    // expected result takes that over, so "Old title" disappears.
    fields.m_isUserFromDirectoryServer = false;
    fields.m_isUserForcedToChangeItsPassword = false;
    EXPECT_EQ(ProcessingAnswer::of(ask<NetworkMessage>(alice, SetUserProfileFieldsRequest(81, aliceId, fields))),
              (ProcessingAnswer{NetworkMessageType::SetUserProfileFieldsResponse, QString(), 81}));
    // Starts from what was sent and puts back what the request may not change. Of the three email
    // addresses the first remains.
    UserProperties expected = fields;
    expected.m_emailAddresses = {QStringLiteral("a@example.org")};
    expected.m_personalGlobalPermissions = storedProperties.m_personalGlobalPermissions;
    expected.m_isUserFromDirectoryServer = true;
    expected.m_isUserForcedToChangeItsPassword = true;
    EXPECT_EQ(users()->findUserByUserId(aliceId).properties(), expected);

    fields.m_emailAddresses.clear();
    ASSERT_TRUE(ask<NetworkMessage>(alice, SetUserProfileFieldsRequest(82, aliceId, fields)));
    // An empty list is not stored as empty: it becomes a list with one empty address, so a reader
    // of the first entry still finds one.
    EXPECT_EQ(users()->findUserByUserId(aliceId).properties().m_emailAddresses, QStringList{QString()});
}

// Two layers handle the unknown account differently. Through the connection, the permission check
// refuses it with an error; the handler on its own answers without an error and leaves a warning
// in the log.
TEST_F(UserAdministrationTest, ProfileFieldsOfAnUnknownAccountAreOnlyLogged)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    ProcessingClient admin = m_fixture.connectAs(adminId);
    const QString before = m_fixture.snapshot();

    // The permission check refuses an unknown account; the handler alone, as the factory makes it, logs it.
    EXPECT_EQ(ProcessingAnswer::of(ask<NetworkMessage>(admin, SetUserProfileFieldsRequest(83, 404, UserProperties()))),
              (ProcessingAnswer{NetworkMessageType::SetUserProfileFieldsResponse,
                                QStringLiteral("Permission denied: User not found by userId=404."), 83}));
    LogCapture log;
    // Going through the factory and calling start() here leaves out the permission check that the
    // connection would have applied.
    RequestHandler *const handler = m_fixture.processor().createRequestHandler(
        SetUserProfileFieldsRequest(84, 404, UserProperties()), adminId, admin.session->userSessionId());
    ASSERT_TRUE(handler);
    std::unique_ptr<Response> response;
    QObject::connect(handler, &RequestHandler::responseCreated,
                     [&response](Response *created) { response.reset(created); });
    handler->start();
    // The response is expected as soon as start() returns, since nothing here waits for the pool.
    ASSERT_TRUE(response);
    EXPECT_EQ(response->type().value(), NetworkMessageType::SetUserProfileFieldsResponse);
    // An empty error does not mean that something was stored. The warning and the unchanged
    // snapshot tell what happened.
    EXPECT_EQ(response->error(), ResponseError());
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{QStringLiteral("\"User not found by userId=404.\"")});
    EXPECT_EQ(m_fixture.snapshot(), before);
}

namespace {

// Adds rooms and memberships to the account tests, as an import can place its new accounts in
// rooms.
class ImportUsersTest : public UserAdministrationTest
{
protected:
    // Stores a room directly, under the next free id and with a name made from it. Its members get
    // default relation properties, which roomsOf() reports as not moderating.
    qint64 addRoomOfType(RoomType::Value type, const QList<qint64> &memberIds = {})
    {
        RoomEngine *const rooms = m_fixture.engine().roomEngine();
        const qint64 roomId = rooms->nextRoomId();
        QList<UserToRoomRelation> relations;
        for (const qint64 userId : memberIds)
            relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        rooms->createRoom(Room(roomId, type, QStringLiteral("room%1").arg(roomId), RoomProperties(), 0, 0),
                          UserToRoomRelationSet(relations));
        return roomId;
    }

    // The account's rooms, each with whether it moderates it.
    QMap<qint64, bool> roomsOf(qint64 userId)
    {
        // A map keyed by room id makes the comparison independent of the order in which the
        // relations are returned.
        QMap<qint64, bool> rooms;
        for (const UserToRoomRelation &relation :
             m_fixture.engine().userToRoomRelationEngine()->selectUserToRoomRelationsByUserId(userId))
            rooms.insert(relation.roomId(), relation.properties().m_isModerator);
        return rooms;
    }

    // Counts messages of one type up to the response with the given id, which the caller must have
    // asked for beforehand. If the messages run out first the result is -1, so a missing answer
    // cannot pass for a count of zero.
    static int countOfType(TlsFrameClient &peer, int type, qint32 untilRequestId)
    {
        int count = 0;
        while (const std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(peer)) {
            if (message->isResponse() && static_cast<const Response &>(*message).requestId() == untilRequestId)
                return count;
            count += message->type().value() == type;
        }
        return -1;
    }
};

// Builds one line of an import. The job title is the same in each, so a test can see that the
// profile came along with the account.
UserToImport record(const QString &userName, const QString &password, QList<qint64> roomIds = {},
                    QList<qint64> moderatedRoomIds = {}, UserStatus status = UserStatus::Active, bool isAdmin = false)
{
    UserProperties properties;
    properties.m_jobTitle = QStringLiteral("Imported");
    return UserToImport(userName, password, status, isAdmin, properties, roomIds, moderatedRoomIds);
}

} // namespace

// One import mixes good and bad records. A bad record or room is skipped with a warning and does
// not stop the rest, so the answer itself has no error.
TEST_F(ImportUsersTest, CreatesTheNewAccountsWithTheirRoomsAndTellsTheOthersToSync)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    addUser(QStringLiteral("Mixed"));
    const qint64 publicRoom = addRoomOfType(RoomType::Public, {aliceId});
    const qint64 otherPublicRoom = addRoomOfType(RoomType::Public, {adminId});
    const qint64 privateRoom = addRoomOfType(RoomType::Private, {aliceId});
    ProcessingClient admin = m_fixture.connectAs(adminId);
    ProcessingClient aliceFirst = m_fixture.connectAs(aliceId);
    ProcessingClient aliceSecond = m_fixture.connectAs(aliceId);
    // Messages from the logins are removed, or they would be counted and compared as if the import
    // had sent them.
    for (ProcessingClient *client : {&admin, &aliceFirst, &aliceSecond})
        m_fixture.drain(*client->peer);
    QSignalSpy engineEvents(&m_fixture.engine(), &Engine::engineEvent);
    LogCapture log;

    // The first record shows that names are trimmed and lowered: "  Bob " becomes "bob". That
    // makes "ALICE" meet the stored "alice", and the last record meet the account the first one
    // has just created. The third asks to moderate a private room and an unknown one, and the
    // fourth has nothing left once trimmed.
    const QList<UserToImport> records = {
        record(QStringLiteral("  Bob "), QStringLiteral("Bob-pass-1"), {privateRoom, otherPublicRoom, publicRoom},
               {publicRoom, publicRoom}, UserStatus::Suspended, true),
        record(QStringLiteral("ALICE"), QStringLiteral("Alice-pass-1"), {publicRoom}),
        record(QStringLiteral("mixed"), QString(), {}, {privateRoom, 999}),
        record(QStringLiteral("   "), QStringLiteral("x")),
        record(QStringLiteral("bob"), QStringLiteral("Again-1")),
    };
    admin.peer->sendFrame(ImportUsersRequest(91, records).toByteArray(false));
    const ProcessingAnswer answer = ProcessingAnswer::of(RequestProcessingFixture::nextMessage(*admin.peer));
    // The administrator is told to sync before the answer to the request arrives, so the two
    // messages are read in this order.
    EXPECT_EQ(answer, (ProcessingAnswer{NetworkMessageType::DataSyncRequiredEvent, QString(), -1}));
    EXPECT_EQ(ProcessingAnswer::of(RequestProcessingFixture::nextMessage(*admin.peer)),
              (ProcessingAnswer{NetworkMessageType::ImportUsersResponse, QString(), 91}));

    const User bob = users()->findUserByUserName(QStringLiteral("bob"));
    ASSERT_FALSE(bob.isNull());
    EXPECT_TRUE(bob.checkPassword(QStringLiteral("Bob-pass-1")));
    EXPECT_EQ(bob.status(), UserStatus(UserStatus::Suspended));
    EXPECT_TRUE(bob.isAdmin());
    EXPECT_EQ(bob.properties().m_jobTitle, QStringLiteral("Imported"));
    EXPECT_EQ(bob.createdUtcMillis(), m_fixture.clock().utcNow());
    EXPECT_EQ(bob.lastModifiedUtcMillis(), bob.createdUtcMillis());
    // Bob joins all three rooms, the private one as a plain member. The public room stands in both
    // of his lists, twice in the second, and still gives one membership, as moderator.
    EXPECT_EQ(roomsOf(bob.userId()), (QMap<qint64, bool>{{publicRoom, true}, {otherPublicRoom, false}, {privateRoom, false}}));
    // The exact lookup lets the lower-case form of a capitalised name in.
    const User mixed = users()->findUserByUserName(QStringLiteral("mixed"));
    ASSERT_FALSE(mixed.isNull());
    // A record without a password gets a verifier that the empty password does not open, so the
    // account cannot be entered by leaving the field blank.
    EXPECT_FALSE(mixed.checkPassword(QString()));
    EXPECT_TRUE(PasswordVerifier::isVerifier(mixed.passwordHash()));
    EXPECT_TRUE(roomsOf(mixed.userId()).isEmpty());
    EXPECT_TRUE(users()->findUserByUserName(QStringLiteral("ALICE")).isNull());
    // Alice's record was ignored as a whole: her rooms are those she had before.
    EXPECT_EQ(roomsOf(aliceId), (QMap<qint64, bool>{{publicRoom, false}, {privateRoom, false}}));
    // Three accounts from the preparation, admin, alice and Mixed, and two from the import, bob
    // and mixed.
    EXPECT_EQ(users()->selectAllUsers().size(), 5);

    // The warnings follow the order of the records: one for the second, two for the third, and one
    // each for the fourth and fifth. Bob's first record adds none.
    EXPECT_EQ(log.texts(QtWarningMsg),
              (QStringList{QStringLiteral("The user \"alice\" already exists. Ignored."),
                           QStringLiteral("Public room expected"), QStringLiteral("No such Room: 999"),
                           QStringLiteral("The userName required"),
                           QStringLiteral("The user \"bob\" already exists. Ignored.")}));
    // The engine stays silent during the import, so clients hear of it through the one request to
    // sync and not through an event per account. Afterwards its signals must be open again.
    EXPECT_EQ(engineEvents.count(), 0);
    EXPECT_FALSE(m_fixture.engine().signalsBlocked());
    // Each connection of an account that existed hears of it once; the request's own answer ends the count.
    const qint32 lastId = 92;
    for (ProcessingClient *client : {&aliceFirst, &aliceSecond}) {
        // The ping gives the count an end: whatever the import sent to this connection arrives
        // before the answer with id 92.
        client->peer->sendFrame(PingTimesRequest(lastId, 0).toByteArray(false));
        EXPECT_EQ(countOfType(*client->peer, NetworkMessageType::DataSyncRequiredEvent, lastId), 1);
    }
}

// The import blocks the engine's signals while it works. It must put back the state it found and
// not simply unblock, or a caller that had blocked them itself would lose that.
TEST_F(ImportUsersTest, AnImportLeavesTheEnginesSignalsBlockedAsItFoundThem)
{
    ASSERT_TRUE(m_fixture.isValid());
    Engine &engine = m_fixture.engine();
    // Verifiers come in a list beside the records, one for each. The single record's own password
    // is "x", yet the account opens with the password behind the verifier, so doImport takes the
    // hash from this list.
    const QStringList verifiers = {PasswordVerifier::fromPassword(QStringLiteral("Carl-pass-1"))};

    for (const bool wasBlocked : {true, false}) {
        // The unblocked case runs last, so the engine is left with its signals open. Each pass
        // needs a name of its own, as an existing name would be ignored.
        engine.blockSignals(wasBlocked);
        const QString userName = wasBlocked ? QStringLiteral("carl") : QStringLiteral("dora");
        network_message_processor_impl::ImportUsersRequestHandler::doImport({record(userName, QStringLiteral("x"))},
                                                                            verifiers, &engine);
        EXPECT_EQ(engine.signalsBlocked(), wasBlocked);
        EXPECT_TRUE(users()->findUserByUserName(userName).checkPassword(QStringLiteral("Carl-pass-1")));
    }
}

// A long list takes no more of the password pool's queue at a time than its share, and the import still comes
// whole once the pool is free.
TEST_F(ImportUsersTest, ALongListQueuesItsVerifiersAFewAtATime)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    ProcessingClient admin = m_fixture.connectAs(adminId);
    m_fixture.drain(*admin.peer);
    // The counter belongs to the pool and not to this fixture, so other tests may have raised it
    // already. The test compares the difference.
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    const qsizetype usersBefore = users()->selectAllUsers().size();
    QList<UserToImport> records;
    for (int i = 0; i < 40; ++i)
        records.append(record(QStringLiteral("imported%1").arg(i), QStringLiteral("Pass-%1").arg(i)));
    // With all threads taken before the import arrives, none of its jobs can start, and what it
    // has queued can be counted.
    holdPasswordPool();
    admin.peer->sendFrame(ImportUsersRequest(93, records).toByteArray(false));
    // The ping's answer shows that the import has been read and waits for the pool.
    ASSERT_TRUE(m_fixture.receivesNothingElse(*admin.peer));
    // Forty records need forty verifiers, but only the handler's share may be queued at once. The
    // rest are held back until earlier ones have finished.
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(),
              network_message_processor_impl::ImportUsersRequestHandler::MaxVerifiersInFlight);

    releasePasswordPool();
    ASSERT_TRUE(answerTo(*admin.peer, 93));
    // Exactly one job per record, so none was lost or started twice while the import fed the
    // queue.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 40);
    EXPECT_EQ(users()->selectAllUsers().size(), usersBefore + 40);
    // The last record, index 39, must have received the verifier of its own password. This shows
    // that results still match their records after they were computed in portions.
    EXPECT_TRUE(users()->findUserByUserName(QStringLiteral("imported39")).checkPassword(QStringLiteral("Pass-39")));
}
