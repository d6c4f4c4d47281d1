/*
 * Checks how a password is turned into bits of entropy, the bits into a grade, and the grade into
 * a name, a colour and a translated text. Runs of one character first collapse to a single one.
 * The bits are then the remaining length times log2 of the summed sizes of the character classes
 * in use. The later tests cover numbers outside the scale, where the log messages are part of the
 * checked result.
 */
#include "input_validators/PasswordStrength.h"

#include "CurrentLanguageOverride.h"
#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct StrengthCase
{
    const char *name;
    QString password;
    double bits;
    PasswordStrength::Value grade;
};

class PasswordStrengthGradeTest : public testing::TestWithParam<StrengthCase>
{
};

TEST_P(PasswordStrengthGradeTest, GradesByBitsOfTheCollapsedText)
{
    const StrengthCase &c = GetParam();
    // The tolerance fits expected values rounded to two decimals.
    EXPECT_NEAR(PasswordStrength::entropyBits(c.password), c.bits, 0.005);
    EXPECT_EQ(PasswordStrength::fromPassword(c.password).value(), c.grade);
}

// Doubling every character collapses back to the original text, so the grade stays.
TEST_P(PasswordStrengthGradeTest, DoublingEveryCharacterKeepsTheGrade)
{
    QString doubled;
    // "abab" becomes "aabbaabb", which collapses to "abab" again.
    for (const QChar ch : GetParam().password)
        doubled += QString(2, ch);
    EXPECT_EQ(PasswordStrength::fromPassword(doubled), PasswordStrength::fromPassword(GetParam().password));
}

// Class sizes are 26 for each letter case, 10 for digits and 32 for specials. Eight lowercase
// letters give 8 * log2(26) = 37.60, and twelve characters of all classes give 12 * log2(94) =
// 78.66. Six specials give 6 * 5 = 30 bits, which is already Weak, while nine digits stay just
// below with 29.90. The space in "a b" adds to the length but not to the alphabet, so the result
// is 3 * log2(26).
INSTANTIATE_TEST_SUITE_P(Cases, PasswordStrengthGradeTest,
    testing::Values(
        StrengthCase{"FourEqualLettersCollapseToOne", QStringLiteral("aaaa"), 4.70, PasswordStrength::VeryWeak},
        StrengthCase{"EightDifferentLowercase", QStringLiteral("qwertyui"), 37.60, PasswordStrength::Weak},
        StrengthCase{"SixSpecialsExactlyThirtyBitsCountUpwards", QStringLiteral("!@#$%^"), 30.00,
                     PasswordStrength::Weak},
        StrengthCase{"NineDigits", QStringLiteral("123456789"), 29.90, PasswordStrength::VeryWeak},
        StrengthCase{"TenDigits", QStringLiteral("1234567890"), 33.22, PasswordStrength::Weak},
        StrengthCase{"EightMixedCase", QStringLiteral("aBcDeFgH"), 45.60, PasswordStrength::Reasonable},
        StrengthCase{"TenAlphanumeric", QStringLiteral("aB3dE5gH7j"), 59.54, PasswordStrength::Reasonable},
        StrengthCase{"ElevenAlphanumeric", QStringLiteral("aB3dE5gH7jK"), 65.50, PasswordStrength::Strong},
        StrengthCase{"ElevenAllClasses", QStringLiteral("aB3$E5g!7jK"), 72.10, PasswordStrength::Strong},
        StrengthCase{"TwelveAllClasses", QStringLiteral("aB3$E5g!7jK-"), 78.66, PasswordStrength::VeryStrong},
        StrengthCase{"AlternatingLettersAreNotCollapsed", QStringLiteral("abababab"), 37.60, PasswordStrength::Weak},
        StrengthCase{"SpaceBelongsToNoClass", QStringLiteral("a b"), 3 * 4.70044, PasswordStrength::VeryWeak},
        StrengthCase{"LongestAllClassesStaysFinite", QString(32, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("aB3$")),
                     128 * 6.55459, PasswordStrength::VeryStrong}),
    rowName<StrengthCase>);

TEST(PasswordStrengthTest, TextsWithoutAnyClassAreVeryWeak)
{
    // An empty text, spaces and letters outside ASCII leave the alphabet empty. The grade is then
    // VeryWeak, not Unacceptable.
    EXPECT_EQ(PasswordStrength::fromPassword(QString()).value(), PasswordStrength::VeryWeak);
    EXPECT_EQ(PasswordStrength::fromPassword(QStringLiteral("   ")).value(), PasswordStrength::VeryWeak);
    EXPECT_EQ(PasswordStrength::fromPassword(QStringLiteral("\u00e4\u00f6\u00fc")).value(), PasswordStrength::VeryWeak);
}

struct GradeTextCase
{
    const char *name;
    int value;
    const char *enumerator;
    const char *color;
    const char *english;
    const char *russian;
    const char *turkish;
};

class PasswordStrengthTextTest : public testing::TestWithParam<GradeTextCase>
{
};

TEST_P(PasswordStrengthTextTest, NamesAndColours)
{
    const GradeTextCase &c = GetParam();
    // Created before fromInt() so that it would also catch a message from the conversion.
    LogCapture log;
    const PasswordStrength strength = PasswordStrength::fromInt(c.value);
    EXPECT_EQ(strength.value(), c.value);
    EXPECT_EQ(strength.name().toStdString(), c.enumerator);
    EXPECT_EQ(strength.color().toStdString(), c.color);
    // No override is active yet, and the English text is expected. Code 0 further down has to give
    // the same one.
    EXPECT_EQ(strength.displayName().toStdString(), c.english);
    {
        // The same object is asked again under another language, so the text has to be looked up
        // on each call and not stored.
        const CurrentLanguageOverride language(6);
        EXPECT_EQ(strength.displayName().toStdString(), c.russian);
    }
    {
        const CurrentLanguageOverride language(7);
        EXPECT_EQ(strength.displayName().toStdString(), c.turkish);
    }
    {
        const CurrentLanguageOverride language(0);
        EXPECT_EQ(strength.displayName().toStdString(), c.english);
    }
    // Grades within the scale must not log anything in any of the languages tried.
    EXPECT_EQ(log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordStrengthTextTest,
    testing::Values(
        GradeTextCase{"Unacceptable", 0, "Unacceptable", "#ff0000", "Unacceptable", "Неприемлемый", "Kabul edilemez"},
        GradeTextCase{"VeryWeak", 1, "VeryWeak", "#ff8000", "Very weak", "Очень слабый", "Çok zayıf"},
        GradeTextCase{"Weak", 2, "Weak", "#ffb000", "Weak", "Слабый", "Zayıf"},
        GradeTextCase{"Reasonable", 3, "Reasonable", "#d8d800", "Reasonable", "Средний", "Makul"},
        GradeTextCase{"Strong", 4, "Strong", "#a8f000", "Strong", "Сильный", "Güçlü"},
        GradeTextCase{"VeryStrong", 5, "VeryStrong", "#00e000", "Very strong", "Очень сильный", "Çok güçlü"}),
    rowName<GradeTextCase>);

class PasswordStrengthOutOfRangeTest : public testing::TestWithParam<int>
{
};

TEST_P(PasswordStrengthOutOfRangeTest, FromIntLogsAndGivesUnacceptable)
{
    LogCapture log;
    EXPECT_EQ(PasswordStrength::fromInt(GetParam()).value(), PasswordStrength::Unacceptable);
    // Exactly one critical message is expected, and it names the refused number.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected value: %1").arg(GetParam())});
}

// 6 and -1 lie directly beside the valid range of 0 to 5.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordStrengthOutOfRangeTest, testing::Values(6, -1, 1000));

TEST(PasswordStrengthTest, ValueOutsideTheScaleNamesItsNumber)
{
    // Built directly from the enum type, the object keeps the 7, where fromInt() would have
    // replaced it with Unacceptable.
    const PasswordStrength strength(PasswordStrength::Value(7));
    LogCapture log;
    EXPECT_EQ(strength.color().toStdString(), "");
    // An unknown colour is empty and silent. The name and the display name both give the number
    // and log once each, which makes the two equal messages below.
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(strength.name().toStdString(), "7");
    EXPECT_EQ(strength.displayName().toStdString(), "7");
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{QStringLiteral("Unexpected m_value: \"7\""), QStringLiteral("Unexpected m_value: \"7\"")}));
}

} // namespace
