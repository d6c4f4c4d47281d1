/*
 * Checks the length rule of AbstractInputValidator and the texts it gives in several languages.
 * Table rows feed two parameterized suites: one tries lengths at and just past both limits, the
 * other switches the current language and compares the description and both error texts. Two plain
 * tests pin how length is counted and where the French text holds its invisible characters. The
 * language is process-wide state here, so it is overridden for the scope of a single test body.
 */
#include "input_validators/AbstractInputValidator.h"

#include "CurrentLanguageOverride.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct ValidatorLengthCase
{
    const char *name;
    int length;
    bool isValid;
    const char *errorText;
};

class AbstractInputValidatorLengthTest : public testing::TestWithParam<ValidatorLengthCase>
{
};

TEST_P(AbstractInputValidatorLengthTest, AcceptsLengthsWithinLimits)
{
    const AbstractInputValidator validator(1, 128);
    const QString text(GetParam().length, QLatin1Char('x'));
    const InputValidationResult result = validator.validate(text);
    EXPECT_EQ(result.isValid(), GetParam().isValid);
    // toStdString() gives UTF-8, so a failure prints readable text; an accepted length must leave
    // the error text empty.
    EXPECT_EQ(result.errorText().toStdString(), GetParam().errorText);
    // The input comes back unchanged even when its length is rejected: 129 characters are
    // reported, not cut to 128.
    EXPECT_EQ(result.correctedText(), text);
    EXPECT_EQ(result.errorColor().toStdString(), "#ff0000");
}

INSTANTIATE_TEST_SUITE_P(Cases, AbstractInputValidatorLengthTest,
    testing::Values(ValidatorLengthCase{"Empty", 0, false, "Must be min 1 character(s) long"},
                    ValidatorLengthCase{"Shortest", 1, true, ""},
                    ValidatorLengthCase{"Longest", 128, true, ""},
                    ValidatorLengthCase{"OneTooLong", 129, false, "Must be max 128 character(s) long"}),
    rowName<ValidatorLengthCase>);

// Lengths are UTF-16 code units: a character outside the basic plane counts twice.
TEST(AbstractInputValidatorTest, CountsCodeUnits)
{
    const AbstractInputValidator validator(3, 3);
    // The four UTF-8 bytes are one character held as a surrogate pair, so its length is 2 and
    // misses the minimum of 3; the "a" in the next check brings it to exactly 3.
    EXPECT_FALSE(validator.validate(QString::fromUtf8("\xf0\x9f\x98\x80")).isValid());
    EXPECT_TRUE(validator.validate(QString::fromUtf8("a\xf0\x9f\x98\x80")).isValid());
}

struct LanguageCase
{
    const char *name;
    int code;
    const char *description;
    const char *tooShort;
    const char *tooLong;
};

class AbstractInputValidatorLanguageTest : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(AbstractInputValidatorLanguageTest, LengthTextsInEveryLanguage)
{
    // Set before the validator is built, so both its construction and the later calls run under
    // the row's language.
    const CurrentLanguageOverride language(GetParam().code);
    const AbstractInputValidator validator(2, 40);
    EXPECT_EQ(validator.description().toStdString(), GetParam().description);
    // Limits are 2 and 40, so one character is just too short and the 41 below are just too long.
    EXPECT_EQ(validator.validate(QStringLiteral("a")).errorText().toStdString(), GetParam().tooShort);
    EXPECT_EQ(validator.validate(QString(41, QLatin1Char('a'))).errorText().toStdString(), GetParam().tooLong);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbstractInputValidatorLanguageTest,
    testing::Values(
        LanguageCase{"German", 0, "Das Feld muss zwischen 2 und 40 Zeichen lang sein.",
                     "Muss mindestens 2 Zeichen lang sein", "Darf maximal 40 Zeichen lang sein"},
        LanguageCase{"English", 1, "The field must be from 2 to 40 characters long.",
                     "Must be min 2 character(s) long", "Must be max 40 character(s) long"},
        LanguageCase{"French", 3, "Le champ doit contenir entre 2 et 40 \u200B\u200Bcaract\u00e8res.",
                     "Doit comporter au moins 2 caract\u00e8res", "Doit contenir au maximum 40 caract\u00e8re(s)"},
        LanguageCase{"Russian", 6, "Поле должно иметь длину от 2 до 40 символов.",
                     "Должно быть не менее 2 символов", "Должно быть не более 40 символов"},
        LanguageCase{"Turkish", 7, "Alan 2 ile 40 karakter uzunluğunda olmalıdır.",
                     "En az 2 karakter uzunluğunda olmalıdır", "En fazla 40 karakter uzunluğunda olmalıdır"},
        LanguageCase{"Chinese", 9, "该字段的长度必须为 2 到 40 个字符。", "长度必须至少为 2 个字符",
                     "长度不得超过 40 个字符"},
        LanguageCase{"EmptyEntryFallsBackToEnglish", 2, "The field must be from 2 to 40 characters long.",
                     "Must be min 2 character(s) long", "Must be max 40 character(s) long"},
        LanguageCase{"UnknownCodeFallsBackToEnglish", 42, "The field must be from 2 to 40 characters long.",
                     "Must be min 2 character(s) long", "Must be max 40 character(s) long"}),
    rowName<LanguageCase>);

// The two zero-width spaces are invisible in any editor; pin where they are.
TEST(AbstractInputValidatorTest, FrenchDescriptionHoldsTwoZeroWidthSpacesBeforeTheWord)
{
    const CurrentLanguageOverride language(3);
    // Three-digit limits show that the spaces stay next to the word whatever number stands before
    // them.
    const QString description = AbstractInputValidator(1, 128).description();
    EXPECT_EQ(description.count(QChar(0x200B)), 2);
    // The count alone would accept the two characters anywhere; this fixes them between the blank
    // after the number and the word.
    EXPECT_TRUE(description.contains(QStringLiteral("128 ") + QChar(0x200B) + QChar(0x200B) + QStringLiteral("caract")));
}

} // namespace
