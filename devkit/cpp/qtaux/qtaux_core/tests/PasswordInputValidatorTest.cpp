/*
 * Checks the password validator: whether a text is accepted, and which message and colour come
 * with the answer. The length rule of 1 to 128 characters applies in every mode. The character
 * rule and the strength grade are added when the constructor argument is not zero. A second table
 * checks the same texts in several languages, chosen by a numeric code that is overridden for the
 * length of a test.
 */
#include "input_validators/PasswordInputValidator.h"

#include "CurrentLanguageOverride.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct PasswordCase
{
    const char *name;
    // Zero switches off the character check and the strength text. Any other value switches both
    // on, as the case with 7 shows.
    int strengthCheck;
    QString text;
    bool isValid;
    // Not only for refusals: an accepted text carries its strength grade here when the check is
    // on.
    const char *errorText;
    const char *errorColor;
};

class PasswordInputValidatorTest : public testing::TestWithParam<PasswordCase>
{
};

TEST_P(PasswordInputValidatorTest, ChecksCharactersAndReportsTheGrade)
{
    const PasswordCase &c = GetParam();
    const PasswordInputValidator validator(c.strengthCheck);
    const InputValidationResult result = validator.validate(c.text);
    EXPECT_EQ(result.isValid(), c.isValid);
    // Both sides are compared as UTF-8 bytes, which the narrow literals in the table hold.
    EXPECT_EQ(result.errorText().toStdString(), c.errorText);
    EXPECT_EQ(result.errorColor().toStdString(), c.errorColor);
    // The text comes back unchanged even when it is refused, so the validator does not strip or
    // replace characters.
    EXPECT_EQ(result.correctedText(), c.text);
}

// A weak grade does not refuse a password: "aaaa" is valid and only gets the lowest text and
// colour of the table. Length is reported in its own words, so an empty text gives the minimum
// message and 129 letters the maximum one. With the check off, an accepted text has no message but
// still the colour #ff0000, so colour alone does not tell a refusal.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordInputValidatorTest,
    testing::Values(
        PasswordCase{"FourEqualLettersVeryWeak", 1, QStringLiteral("aaaa"), true, "Strength: Very weak", "#ff8000"},
        PasswordCase{"EightLowercaseWeak", 1, QStringLiteral("abcdefgh"), true, "Strength: Weak", "#ffb000"},
        PasswordCase{"MixedCaseReasonable", 1, QStringLiteral("aBcDeFgH"), true, "Strength: Reasonable", "#d8d800"},
        PasswordCase{"ElevenAlnumStrong", 1, QStringLiteral("aB3dE5gH7jK"), true, "Strength: Strong", "#a8f000"},
        PasswordCase{"TwelveAllClassesVeryStrong", 1, QStringLiteral("aB3$E5g!7jK-"), true, "Strength: Very strong",
                     "#00e000"},
        PasswordCase{"SpaceIsRefused", 1, QStringLiteral("secret word"), false,
                     "Use Latin letters, numbers and special characters", "#ff0000"},
        PasswordCase{"NonAsciiIsRefused", 1, QStringLiteral("pässword"), false,
                     "Use Latin letters, numbers and special characters", "#ff0000"},
        PasswordCase{"EmptyFailsTheLengthRule", 1, QString(), false, "Must be min 1 character(s) long", "#ff0000"},
        PasswordCase{"TooLongFailsTheLengthRule", 1, QString(129, QLatin1Char('a')), false,
                     "Must be max 128 character(s) long", "#ff0000"},
        PasswordCase{"WithoutCheckSpacesPass", 0, QStringLiteral("secret word"), true, "", "#ff0000"},
        PasswordCase{"WithoutCheckLengthStillApplies", 0, QString(), false, "Must be min 1 character(s) long",
                     "#ff0000"},
        PasswordCase{"AnyNonZeroSwitchChecks", 7, QStringLiteral("a b"), false,
                     "Use Latin letters, numbers and special characters", "#ff0000"}),
    rowName<PasswordCase>);

struct PasswordLanguageCase
{
    const char *name;
    // Code of the language in force during the test.
    int code;
    const char *description;
    const char *characterError;
    const char *strengthText;
};

class PasswordInputValidatorLanguageTest : public testing::TestWithParam<PasswordLanguageCase>
{
};

TEST_P(PasswordInputValidatorLanguageTest, TextsOfTheCurrentLanguage)
{
    // Set before the validator is built and kept alive until the last text is read, so all three
    // texts are made under the same language.
    const CurrentLanguageOverride language(GetParam().code);
    const PasswordInputValidator validator(1);
    EXPECT_EQ(validator.description().toStdString(), GetParam().description);
    // "a b" fails on its space and gives the character message, while "aaaa" passes and gives the
    // strength text.
    EXPECT_EQ(validator.validate(QStringLiteral("a b")).errorText().toStdString(), GetParam().characterError);
    EXPECT_EQ(validator.validate(QStringLiteral("aaaa")).errorText().toStdString(), GetParam().strengthText);
}

// Code 9 has no texts of its own here and gets the English ones, word for word.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordInputValidatorLanguageTest,
    testing::Values(
        PasswordLanguageCase{"English", 1,
                             "Password must be from 1 to 128 characters long. It should be mix of upper and lower "
                             "case Latin letters, numbers and special characters.",
                             "Use Latin letters, numbers and special characters", "Strength: Very weak"},
        PasswordLanguageCase{"Russian", 6,
                             "Пароль должен быть длиной от 1 до 128 символов. Он должен состоять из заглавных и "
                             "строчных латинских букв, цифр и специальных символов.",
                             "Используйте латинские буквы, цифры и специальные символы", "Надежность: Очень слабый"},
        PasswordLanguageCase{"Turkish", 7,
                             "Şifre 1 ile 128 karakter uzunluğunda olmalıdır. Büyük ve küçük Latin harfleri, "
                             "rakamlar ve özel karakterlerin karışımını içermelidir.",
                             "Latin harfleri, rakamlar ve özel karakterler kullanın", "Dayanıklılık: Çok zayıf"},
        PasswordLanguageCase{"ChineseFallsBackToEnglish", 9,
                             "Password must be from 1 to 128 characters long. It should be mix of upper and lower "
                             "case Latin letters, numbers and special characters.",
                             "Use Latin letters, numbers and special characters", "Strength: Very weak"}),
    rowName<PasswordLanguageCase>);

} // namespace
