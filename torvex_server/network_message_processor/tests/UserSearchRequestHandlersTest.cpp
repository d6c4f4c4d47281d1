/*
 * Searches for users and looks them up by id over a client connection, against accounts created
 * directly in the engine. A test first adds its accounts, then connects as one of them and sends
 * typed requests through ask. One parameterized suite checks which accounts a phrase finds and in
 * what order, the other which personal details the sender gets to see. Both rely on ids growing in
 * the order of creation, since equal matches are ordered by id.
 */
#include "Engine.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "messages/by_ids/UsersByUserIdsResponse.h"
#include "messages/sync/UsersByUserIdsRequest.h"
#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SearchUserResponse.h"
#include "sets/UserSet.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

struct SearchAccount
{
    // A constructor rather than an aggregate: rows name only the fields they need.
    SearchAccount(const QString &userName = {}, const QString &nickname = {}, const QString &firstName = {},
                  const QString &lastName = {})
        : userName(userName), nickname(nickname), firstName(firstName), lastName(lastName)
    {
    }

    QString userName;
    QString nickname;
    QString firstName;
    QString lastName;
};

// The expected result is given as indexes because the real ids exist only after the test has
// created the accounts. The name becomes part of the test's name through rowName.
struct SearchCase
{
    const char *name;
    QList<SearchAccount> accounts;
    QString phrase;
    // Indexes into accounts, best first.
    QList<int> expected;
};

// Puts 0 to count - 1 in place of %1: namesOf("match%1", 6) gives match0 to match5.
QList<SearchAccount> namesOf(const QString &pattern, int count)
{
    QList<SearchAccount> accounts;
    for (int i = 0; i < count; ++i)
        accounts.append(SearchAccount(pattern.arg(i)));
    return accounts;
}

// Moves the generated accounts up by one index: behind a prepended account, xmatch0 is at index 1
// and xmatch39 at index 40.
QList<SearchAccount> withFirst(QList<SearchAccount> accounts, const SearchAccount &first)
{
    accounts.prepend(first);
    return accounts;
}

// An earlier match position wins, then the lower id, and at most five users are answered. In
// StartBeforeInside "joe" is at 0 in joey and at 2 in xxjoe, hence {3, 1}. In
// UserNameBeforeDisplayName the user names decide, with "jo" at 1 in yjo and at 2 in xxjo,
// although the second nickname starts with it. "ada lo" matches across first name, space and last
// name. In FortyWithOneBetter matchless matches at 0 and the xmatch names at 1, so it leads the
// four lowest of them.
const SearchCase kSearchCases[] = {
    {"StartBeforeInside", {{"x"}, {"xxjoe"}, {"y"}, {"joey"}}, "joe", {3, 1}},
    {"CaseIgnoredBothWays", {{"JOEL"}, {"bjoe"}}, "Joe", {0, 1}},
    {"CapitalPhraseFindsSmallName", {{"annie"}}, "ANN", {0}},
    {"NicknameOnly", {{"zed", "Bob Smith"}, {"smithers"}}, "smith", {1, 0}},
    {"FirstAndLastName", {{"zed", "", "Ada", "Lovelace"}, {"lace"}}, "ada lo", {0}},
    {"UserNameBeforeDisplayName", {{"yjo"}, {"xxjo", "jo"}}, "jo", {0, 1}},
    {"PhraseNotTrimmed", {{"joe"}, {"a joe"}}, " joe", {1}},
    {"EmptyPhrase", {{"joe"}}, "", {}},
    {"NoMatch", {{"joe"}}, "ann", {}},
    {"SixEqualMatchesLowestIds", namesOf("match%1", 6), "match", {0, 1, 2, 3, 4}},
    {"FortyEqualMatchesLowestIds", withFirst(namesOf("xmatch%1", 40), {"zz"}), "match", {1, 2, 3, 4, 5}},
    {"FortyWithOneBetter", withFirst(namesOf("xmatch%1", 40), {"matchless"}), "match", {0, 1, 2, 3, 4}},
};

// Searches and lookups through the real processor over accounts of the real engine.
class UserSearchTest : public testing::Test
{
protected:
    // Creates an active account without administrator rights and returns its id, which is taken
    // from the engine beforehand because the User object needs it.
    qint64 addAccount(const SearchAccount &account, const QString &jobTitle = QString())
    {
        UserProperties properties;
        properties.m_nickname = account.nickname;
        properties.m_firstName = account.firstName;
        properties.m_lastName = account.lastName;
        properties.m_jobTitle = jobTitle;
        UserEngine *const users = m_fixture.engine().userEngine();
        const qint64 userId = users->nextUserId();
        users->createUser(User(userId, account.userName, PasswordVerifier::fromDigest(User::calcPasswordHash("p")),
                               UserStatus::Active, false, properties, 0, 0));
        return userId;
    }

    // Sends one request and returns the answer if it has the expected type, otherwise null. The
    // peer is drained first so that a message already waiting there is not taken for the answer.
    template<class Answer>
    std::unique_ptr<Answer> ask(ProcessingClient &client, const NetworkMessage &request)
    {
        m_fixture.drain(*client.peer);
        std::unique_ptr<NetworkMessage> message = m_fixture.request(*client.peer, request);
        // The type is checked before ownership is released: on a mismatch the message is still
        // owned here and freed on return. After the check the static_cast is known to fit.
        if (!dynamic_cast<Answer *>(message.get()))
            return nullptr;
        return std::unique_ptr<Answer>(static_cast<Answer *>(message.release()));
    }

    RequestProcessingFixture m_fixture;
};

class SearchUserTest : public UserSearchTest, public testing::WithParamInterface<SearchCase>
{
};

} // namespace

TEST_P(SearchUserTest, AnswersTheBestFiveByPositionThenId)
{
    ASSERT_TRUE(m_fixture.isValid());
    const SearchCase &row = GetParam();
    // The sender is an account in the searched engine too. Its name contains none of the non-empty
    // phrases in the table, so it does not show up among the results.
    const qint64 senderId = addAccount({QStringLiteral("sender")});
    // Holds the id of accounts[i] at position i, which lets the row's indexes be turned into ids
    // below: {3, 1} becomes the ids of joey and xxjoe.
    QList<qint64> ids;
    for (const SearchAccount &account : row.accounts)
        ids.append(addAccount(account));
    ProcessingClient client = m_fixture.connectAs(senderId);

    const auto response = ask<SearchUserResponse>(client, SearchUserRequest(101, row.phrase));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 101);
    QList<qint64> expected;
    for (const int index : row.expected)
        expected.append(ids.at(index));
    // Collected as a list, not a set, so that the comparison covers the order as well.
    QList<qint64> found;
    for (const User &user : response->foundUsers())
        found.append(user.userId());
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchUserTest, testing::ValuesIn(kSearchCases), rowName<SearchCase>);

namespace {

struct DetailsCase
{
    const char *name;
    bool isSenderAdministrator;
    PermissionState::Value basicPermission;
    bool seesOthersDetails;
};

// Either the basic permission or the administrator role is enough. The Administrator row denies
// the permission to show that the role suffices by itself.
const DetailsCase kDetailsCases[] = {
    {"Member", false, PermissionState::Denied, false},
    {"MemberWithTheBasicPermission", false, PermissionState::Granted, true},
    {"Administrator", true, PermissionState::Denied, true},
};

class UserDetailsTest : public UserSearchTest, public testing::WithParamInterface<DetailsCase>
{
};

// What a client must see of an account whose details are hidden from it.
UserProperties hiddenDetails(const UserProperties &stored)
{
    UserProperties hidden;
    hidden.setEmailAddress(QString());
    // These three stay visible. Names, job title, date of birth, phone numbers and email addresses
    // must arrive as if they had not been filled in.
    hidden.m_personalGlobalPermissions = stored.m_personalGlobalPermissions;
    hidden.m_isUserForcedToChangeItsPassword = stored.m_isUserForcedToChangeItsPassword;
    hidden.m_isUserFromDirectoryServer = stored.m_isUserFromDirectoryServer;
    return hidden;
}

} // namespace

TEST_P(UserDetailsTest, OthersDetailsNeedThePermissionAndNoHashEverLeaves)
{
    ASSERT_TRUE(m_fixture.isValid());
    const DetailsCase &row = GetParam();
    UserEngine *const users = m_fixture.engine().userEngine();
    // The permissions are set as a whole, so the current ones are read first and one field is
    // changed; the others keep their values.
    GlobalPermissions basic = m_fixture.engine().serverPropertyEngine()->basicGlobalPermissions();
    basic.m_canSeeOtherUsersPropertiesPersonalDetails = row.basicPermission;
    m_fixture.engine().serverPropertyEngine()->setBasicGlobalPermissions(basic);
    // Both accounts get the same filled-in details. The values differ from the defaults, so a
    // detail that is wrongly shown or wrongly hidden makes the comparison fail.
    UserProperties details;
    details.m_firstName = QStringLiteral("Pat");
    details.m_jobTitle = QStringLiteral("Engineer");
    details.m_dateOfBirth = QDate(1980, 1, 2);
    details.m_phoneNumbers = {QStringLiteral("+1 555")};
    details.m_emailAddresses = {QStringLiteral("pat@example.org")};
    details.m_personalGlobalPermissions.m_canChangePassword = PermissionState::Denied;
    details.m_isUserFromDirectoryServer = true;
    const qint64 senderId = users->nextUserId();
    users->createUser(User(senderId, QStringLiteral("pat-sender"), PasswordVerifier::fromDigest(User::calcPasswordHash("p")),
                           UserStatus::Active, row.isSenderAdministrator, details, 0, 0));
    // Created second, so it has the higher id. Both user names start with "pat", which makes the
    // matches equal and puts the sender first in the search result.
    const qint64 otherId = users->nextUserId();
    users->createUser(User(otherId, QStringLiteral("pat-other"), PasswordVerifier::fromDigest(User::calcPasswordHash("p")),
                           UserStatus::Suspended, false, details, 0, 0));
    ProcessingClient client = m_fixture.connectAs(senderId);
    const UserProperties expectedOther = row.seesOthersDetails ? details : hiddenDetails(details);

    const auto search = ask<SearchUserResponse>(client, SearchUserRequest(102, QStringLiteral("pat")));
    ASSERT_TRUE(search);
    ASSERT_EQ(search->foundUsers().size(), 2);
    // The sender sees its own details in full in each row, whatever the permission says.
    EXPECT_EQ(search->foundUsers().at(0).properties(), details);
    EXPECT_EQ(search->foundUsers().at(1).properties(), expectedOther)
        << search->foundUsers().at(1).properties().toString().toStdString() << " / "
        << expectedOther.toString().toStdString();
    EXPECT_EQ(search->foundUsers().at(1).status(), UserStatus(UserStatus::Suspended));

    // Asks for the other user twice, before the sender, and for an id that does not exist. The
    // answer is expected to hold the two users once, the sender first, and to skip 404 without an
    // error.
    const auto byIds = ask<UsersByUserIdsResponse>(client, UsersByUserIdsRequest(103, {otherId, otherId, senderId, 404}));
    ASSERT_TRUE(byIds);
    ASSERT_EQ(byIds->users().size(), 2);
    EXPECT_EQ(byIds->users().at(0).userId(), senderId);
    EXPECT_EQ(byIds->users().at(0).properties(), details);
    EXPECT_EQ(byIds->users().at(1).userId(), otherId);
    EXPECT_EQ(byIds->users().at(1).properties(), expectedOther);
    EXPECT_EQ(byIds->users().at(1).userName(), QStringLiteral("pat-other"));
    // Both accounts were stored with a digest, so an empty hash shows that it was removed on the
    // way out, from the sender's own entry too.
    for (const User &user : search->foundUsers())
        EXPECT_TRUE(user.passwordHash().isEmpty());
    for (const User &user : byIds->users())
        EXPECT_TRUE(user.passwordHash().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UserDetailsTest, testing::ValuesIn(kDetailsCases), rowName<DetailsCase>);
