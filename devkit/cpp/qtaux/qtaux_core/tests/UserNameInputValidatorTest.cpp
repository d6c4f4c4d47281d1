/*
 * Checks the validator for user names: its verdict, the corrected text it offers and its messages
 * in several languages. Input goes through validate(), and the parts of the InputValidationResult
 * are compared as std::string, which gtest can print. The length rule comes before the character
 * rule, and only text of a fitting length is corrected, by lowering capitals and dropping unfit
 * characters. The language tests hold a CurrentLanguageOverride until they end.
 */
#include "input_validators/UserNameInputValidator.h"

#include "CurrentLanguageOverride.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct UserNameCase
{
    const char *name;
    QString text;
    bool isValid;
    // A std::string rather than a pointer, since one row builds its 129 letters at run time.
    std::string correctedText;
    const char *errorText;
};

class UserNameInputValidatorTest : public testing::TestWithParam<UserNameCase>
{
};

TEST_P(UserNameInputValidatorTest, AcceptsPrintableAsciiAndLowersCapitals)
{
    const UserNameInputValidator validator;
    const InputValidationResult result = validator.validate(GetParam().text);
    EXPECT_EQ(result.isValid(), GetParam().isValid);
    EXPECT_EQ(result.correctedText().toStdString(), GetParam().correctedText);
    EXPECT_EQ(result.errorText().toStdString(), GetParam().errorText);
    // The colour is the same for valid input, so only isValid() tells the two outcomes apart, not
    // the colour.
    EXPECT_EQ(result.errorColor().toStdString(), "#ff0000");
}

// Accepted characters run from ! to ~, so the space just below and the delete character just above
// are dropped. The row with two spaces, a tab and an accented letter loses all four, keeps ab and
// still gets a single message. Capitals alone are no error: Maria is valid and becomes maria.
INSTANTIATE_TEST_SUITE_P(Cases, UserNameInputValidatorTest,
    testing::Values(
        UserNameCase{"Lowercase", QStringLiteral("maria"), true, "maria", ""},
        UserNameCase{"CapitalsAreLowered", QStringLiteral("Maria"), true, "maria", ""},
        UserNameCase{"AllPrintableAscii", QStringLiteral("!~@Z_0"), true, "!~@z_0", ""},
        UserNameCase{"SpaceIsLeftOut", QStringLiteral("John Smith"), false, "johnsmith",
                     "Use ASCII printable characters only"},
        UserNameCase{"SeveralBadCharactersOneMessage", QStringLiteral(" a\tb\u00e9 "), false, "ab",
                     "Use ASCII printable characters only"},
        UserNameCase{"DeleteCharacter", QStringLiteral("a\x7f"), false, "a", "Use ASCII printable characters only"},
        UserNameCase{"CyrillicOnly", QStringLiteral("АлександрА"), false, "", "Use ASCII printable characters only"},
        // The length rule comes first and its text wins; the text is not corrected then.
        UserNameCase{"Empty", QString(), false, "", "Must be min 1 character(s) long"},
        UserNameCase{"TooLongWithCapitals", QString(129, QLatin1Char('A')), false, std::string(129, 'A'),
                     "Must be max 128 character(s) long"}),
    rowName<UserNameCase>);

// 128 is the last length accepted; the 129 letters in the table above are one too many.
TEST(UserNameInputValidatorTest, LongestNameIsValid)
{
    EXPECT_TRUE(UserNameInputValidator().validate(QString(128, QLatin1Char('a'))).isValid());
}

struct UserNameLanguageCase
{
    const char *name;
    int code;
    const char *description;
    const char *characterError;
};

class UserNameInputValidatorLanguageTest : public testing::TestWithParam<UserNameLanguageCase>
{
};

TEST_P(UserNameInputValidatorLanguageTest, TextsOfTheCurrentLanguage)
{
    // Made before the validator, so it is in place both when the validator is created and when its
    // texts are asked for.
    const CurrentLanguageOverride language(GetParam().code);
    const UserNameInputValidator validator;
    // toStdString() gives UTF-8, so the Russian and Turkish literals match only when they are
    // compiled to UTF-8 as well.
    EXPECT_EQ(validator.description().toStdString(), GetParam().description);
    EXPECT_EQ(validator.validate(QStringLiteral("a b")).errorText().toStdString(), GetParam().characterError);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserNameInputValidatorLanguageTest,
    testing::Values(
        UserNameLanguageCase{"English", 1,
                             "Username must be unique, from 1 to 128 characters long and contain ASCII printable "
                             "characters only.",
                             "Use ASCII printable characters only"},
        UserNameLanguageCase{"Russian", 6,
                             "Имя пользователя должно быть уникальным, длиной от 1 до 128 символов и содержать "
                             "только печатные символы ASCII.",
                             "Используйте только печатные символы ASCII"},
        UserNameLanguageCase{"Turkish", 7,
                             "Kullanıcı adı benzersiz olmalı, 1 ile 128 karakter uzunluğunda ve yalnızca ASCII "
                             "yazdırılabilir karakterler içermelidir.",
                             "Sadece ASCII yazdırılabilir karakterler kullanın"},
        UserNameLanguageCase{"FrenchFallsBackToEnglish", 3,
                             "Username must be unique, from 1 to 128 characters long and contain ASCII printable "
                             "characters only.",
                             "Use ASCII printable characters only"}),
    rowName<UserNameLanguageCase>);

// French has length texts but no user-name texts: each message falls back on its own.
TEST(UserNameInputValidatorTest, FrenchLengthTextWithEnglishCharacterText)
{
    const CurrentLanguageOverride language(3);
    const UserNameInputValidator validator;
    // An empty text breaks the length rule and gets the French message, while "a b" has a fitting
    // length and so reaches the character rule.
    EXPECT_EQ(validator.validate(QString()).errorText().toStdString(), "Doit comporter au moins 1 caract\u00e8res");
    EXPECT_EQ(validator.validate(QStringLiteral("a b")).errorText().toStdString(),
              "Use ASCII printable characters only");
}

TEST(UserNameInputValidatorTest, ValidatesThroughTheBaseClass)
{
    const UserNameInputValidator userNames;
    // Calling through the base class reference and still getting the lowered text without its
    // space shows that validate() is dispatched to the derived class.
    const AbstractInputValidator &validator = userNames;
    EXPECT_EQ(validator.validate(QStringLiteral("John Smith")).correctedText().toStdString(), "johnsmith");
}

} // namespace
