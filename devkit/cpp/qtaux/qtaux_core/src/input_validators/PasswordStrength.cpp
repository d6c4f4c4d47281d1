/*
 * Grades a password by an estimate of its entropy in bits: the size of the character pool in use,
 * raised to the length left after repeats are collapsed. fromPassword turns every full 15 bits
 * into one grade step, and displayName and color look the grade up by its value. The colours and
 * display names are parallel arrays, so both must keep the order of the values.
 */
#include "input_validators/PasswordStrength.h"

#include "input_validators/CurrentLanguage.h"
#include "input_validators/LocalizedText.h"
#include "prime/EnumerationTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using L = CurrentLanguage;

// Sizes the colour and name arrays. A new grade must raise it and needs a place in both arrays as
// well as in the entries below; a colour left out would be a null pointer.
constexpr int valueCount = 6;

constexpr EnumerationEntry kPasswordStrengthEntries[] = {
    {PasswordStrength::Unacceptable, "Unacceptable"},
    {PasswordStrength::VeryWeak, "VeryWeak"},
    {PasswordStrength::Weak, "Weak"},
    {PasswordStrength::Reasonable, "Reasonable"},
    {PasswordStrength::Strong, "Strong"},
    {PasswordStrength::VeryStrong, "VeryStrong"},
};

constexpr EnumerationTable kPasswordStrengthTable(kPasswordStrengthEntries,
                                                  {.fallback = PasswordStrength::Unacceptable});

// Indexed by value.
constexpr std::array<const char *, valueCount> kPasswordStrengthColors{
    "#ff0000", "#ff8000", "#ffb000", "#d8d800", "#a8f000", "#00e000",
};

const std::array<LocalizedText, valueCount> &displayNames()
{
    static const std::array<LocalizedText, valueCount> names{{
        {{L::English, QStringLiteral("Unacceptable")}, {L::Russian, QStringLiteral("Неприемлемый")},
         {L::Turkish, QStringLiteral("Kabul edilemez")}},
        {{L::English, QStringLiteral("Very weak")}, {L::Russian, QStringLiteral("Очень слабый")},
         {L::Turkish, QStringLiteral("Çok zayıf")}},
        {{L::English, QStringLiteral("Weak")}, {L::Russian, QStringLiteral("Слабый")},
         {L::Turkish, QStringLiteral("Zayıf")}},
        {{L::English, QStringLiteral("Reasonable")}, {L::Russian, QStringLiteral("Средний")},
         {L::Turkish, QStringLiteral("Makul")}},
        {{L::English, QStringLiteral("Strong")}, {L::Russian, QStringLiteral("Сильный")},
         {L::Turkish, QStringLiteral("Güçlü")}},
        {{L::English, QStringLiteral("Very strong")}, {L::Russian, QStringLiteral("Очень сильный")},
         {L::Turkish, QStringLiteral("Çok güçlü")}},
    }};
    return names;
}

// The four character classes, in the order in which their sizes are added up; together they hold
// exactly the printable ASCII characters without the space.
constexpr std::array<QLatin1StringView, 4> characterClasses{
    QLatin1StringView("0123456789"),
    QLatin1StringView("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    QLatin1StringView("abcdefghijklmnopqrstuvwxyz"),
    QLatin1StringView("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
};

} // namespace

PasswordStrength PasswordStrength::fromPassword(const QString &password)
{
    const double bits = entropyBits(password);
    // No class used (P = 0) gives minus infinity and falls into the lowest grade like every short text.
    int grade = VeryWeak;
    // Anything under 15 bits stays VeryWeak, so Unacceptable never comes out here. The top limit
    // is tested before the conversion because a very long password can overflow pow to infinity,
    // which must not be cast to int.
    if (bits >= 15.0)
        grade = bits >= 15.0 * int(VeryStrong) ? int(VeryStrong) : int(bits / 15.0);
    return fromInt(grade);
}

ENUMERATION_TABLE_FUNCTIONS(PasswordStrength, kPasswordStrengthTable)

double PasswordStrength::entropyBits(const QString &password)
{
    QString collapsed;
    collapsed.reserve(password.size());
    // Only neighbouring repeats collapse: "aaaa" counts as one character, "abab" as four.
    for (const QChar c : password) {
        if (collapsed.isEmpty() || collapsed.back() != c)
            collapsed += c;
    }

    // A class adds its full size once, however many of its characters occur; all four together
    // give 94.
    int poolSize = 0;
    for (const QLatin1StringView characters : characterClasses) {
        const bool used = std::any_of(collapsed.cbegin(), collapsed.cend(),
                                      [characters](QChar c) { return characters.contains(c); });
        if (used)
            poolSize += int(characters.size());
    }
    // "Passw0rd" collapses to seven characters from a pool of 62, about 41.7 bits, which is grade
    // 2, Weak. An empty password gives 0 bits, as pow(0, 0) is 1.
    return std::log(std::pow(double(poolSize), double(collapsed.size()))) / std::log(2.0);
}

QString PasswordStrength::displayName() const
{
    // The array has no place for a value outside the table, so this check must come before the
    // indexing.
    if (!kPasswordStrengthTable.contains(m_value))
        return name();
    return displayNames()[m_value].text();
}

QString PasswordStrength::color() const
{
    if (!kPasswordStrengthTable.contains(m_value))
        return QString();
    return QString::fromLatin1(kPasswordStrengthColors[m_value]);
}
