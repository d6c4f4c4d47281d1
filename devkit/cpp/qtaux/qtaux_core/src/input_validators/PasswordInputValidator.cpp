/*
 * Adds a character check and a strength message to the length check of the base class. validate
 * stops at the first failure, length before characters, and only a password that passes both is
 * graded by PasswordStrength. The tables here hold English, Russian and Turkish texts, so with
 * German, French or Chinese set these messages come in English, although length errors still come
 * in the language set.
 */
#include "input_validators/PasswordInputValidator.h"

#include "input_validators/CurrentLanguage.h"
#include "input_validators/LocalizedText.h"
#include "input_validators/PasswordStrength.h"

#include <algorithm>

namespace {

using L = CurrentLanguage;

const LocalizedText &passwordDescription()
{
    static const LocalizedText text{
        {L::English,
         QStringLiteral("Password must be from %1 to %2 characters long. It should be mix of upper and lower "
                        "case Latin letters, numbers and special characters.")},
        {L::Russian,
         QStringLiteral("Пароль должен быть длиной от %1 до %2 символов. Он должен состоять из заглавных и "
                        "строчных латинских букв, цифр и специальных символов.")},
        {L::Turkish,
         QStringLiteral("Şifre %1 ile %2 karakter uzunluğunda olmalıdır. Büyük ve küçük Latin harfleri, "
                        "rakamlar ve özel karakterlerin karışımını içermelidir.")},
    };
    return text;
}

const LocalizedText &passwordCharacterError()
{
    static const LocalizedText text{
        {L::English, QStringLiteral("Use Latin letters, numbers and special characters")},
        {L::Russian, QStringLiteral("Используйте латинские буквы, цифры и специальные символы")},
        {L::Turkish, QStringLiteral("Latin harfleri, rakamlar ve özel karakterler kullanın")},
    };
    return text;
}

const LocalizedText &strengthLabel()
{
    static const LocalizedText text{
        {L::English, QStringLiteral("Strength")},
        {L::Russian, QStringLiteral("Надежность")},
        {L::Turkish, QStringLiteral("Dayanıklılık")},
    };
    return text;
}

} // namespace

PasswordInputValidator::PasswordInputValidator(int strengthCheck, QObject *parent)
    : AbstractInputValidator(1, 128, parent)
    , m_strengthCheck(strengthCheck)
{
}

InputValidationResult PasswordInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    // With the check off the length verdict is final, so any characters pass and no strength
    // message is added.
    if (m_strengthCheck == 0 || !lengthResult.isValid())
        return lengthResult;

    // Codes 33 to 126 run from ! to ~. The space (32) and é (233) fail, and so do characters
    // outside the basic plane, since both of their surrogates lie above 126.
    const bool hasBadCharacter = std::any_of(text.cbegin(), text.cend(),
                                             [](QChar c) { return c.unicode() < 33 || c.unicode() > 126; });
    if (hasBadCharacter)
        return {false, text, passwordCharacterError().text(), errorColor()};

    // The characters let through above are exactly those the grading classes cover, so none
    // lengthens the password without its class being counted.
    const PasswordStrength strength = PasswordStrength::fromPassword(text);
    return {true, text, strengthLabel().text() + QStringLiteral(": ") + strength.displayName(), strength.color()};
}

QString PasswordInputValidator::description() const
{
    return passwordDescription().text().arg(minLength()).arg(maxLength());
}
