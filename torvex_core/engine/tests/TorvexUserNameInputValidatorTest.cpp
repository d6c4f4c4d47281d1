/*
 * Checks that a text gets the general user name rules' verdict first and that a text passing them
 * is rejected when it exactly equals a stored name. The fixture stores its names through the
 * writer and finishes the turn before the validator looks them up through the engine. Each row
 * then compares the result with that of a plain UserNameInputValidator or with a fixed message.
 */
#include "EngineFixture.h"
#include "RowName.h"
#include "TorvexUserNameInputValidator.h"
#include "dao/UserDao.h"
#include "users/User.h"

#include <gtest/gtest.h>

namespace {

struct NameRow
{
    const char *name;
    const char *text;
    // Null: the general rules' verdict, untouched.
    const char *takenMessage;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const NameRow &row, std::ostream *out)
{
    *out << row.name;
}

// Stored users "bob" and, written behind the general rules, "a b".
class TorvexUserNameInputValidatorTest : public EngineFixture, public testing::WithParamInterface<NameRow>
{
protected:
    void SetUp() override
    {
        for (const auto &[userId, userName] : {std::pair{1, "bob"}, std::pair{2, "a b"}}) {
            writer().userDao()->insertUser(User(userId, QString::fromLatin1(userName), QStringLiteral("v"),
                                                UserStatus::Active, false, UserProperties(), 1, 1));
        }
        finishTurn();
    }
};

TEST_P(TorvexUserNameInputValidatorTest, TheGeneralRulesFirstThenTheExactStoredName)
{
    const NameRow &row = GetParam();
    const QString text = QString::fromLatin1(row.text);
    const TorvexUserNameInputValidator validator(&engine(), nullptr);
    const InputValidationResult result = validator.validate(text);
    if (!row.takenMessage) {
        // The expected value is computed, not written down, so these rows follow any change of the
        // general rules. For the stored "a b" this also proves the order: a name lookup made first
        // would give the taken message.
        EXPECT_EQ(result, UserNameInputValidator().validate(text));
        return;
    }
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(result.correctedText(), text);
    EXPECT_EQ(result.errorText(), QString::fromLatin1(row.takenMessage));
    EXPECT_EQ(result.errorColor(), QStringLiteral("#ff0000"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, TorvexUserNameInputValidatorTest,
    testing::Values(NameRow{"blankFailsTheGeneralRuleEvenWhenStored", "a b", nullptr},
                    NameRow{"emptyFailsTheGeneralRule", "", nullptr},
                    // Also what a user keeping their own name gets: the check knows nobody's intent.
                    NameRow{"exactStoredNameIsTaken", "bob", "The \"bob\" username is already taken"},
                    NameRow{"otherLetterCaseIsFree", "Bob", nullptr}, NameRow{"unknownNameIsFree", "carol", nullptr}),
    rowName<NameRow>);

TEST_F(TorvexUserNameInputValidatorTest, KeepsTheGeneralDescription)
{
    EXPECT_EQ(TorvexUserNameInputValidator(&engine(), nullptr).description(), UserNameInputValidator().description());
}

} // namespace
