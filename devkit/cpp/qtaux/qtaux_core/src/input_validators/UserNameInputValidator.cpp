/*
 * Checks a user name in two stages, length first and then characters, and builds the corrected
 * text along with the verdict. A length failure returns the base class's result untouched, so the
 * character check runs only on text of acceptable length. The messages are constant tables with
 * one text per language, built on first use.
 */
#include "input_validators/UserNameInputValidator.h"

#include "input_validators/CurrentLanguage.h"
#include "input_validators/LocalizedText.h"

namespace {

using L = CurrentLanguage;

const LocalizedText &userNameDescription()
{
    static const LocalizedText text{
        {L::English,
         QStringLiteral("Username must be unique, from %1 to %2 characters long and contain ASCII printable "
                        "characters only.")},
        {L::Russian,
         QStringLiteral("Имя пользователя должно быть уникальным, длиной от %1 до %2 символов и содержать "
                        "только печатные символы ASCII.")},
        {L::Turkish,
         QStringLiteral("Kullanıcı adı benzersiz olmalı, %1 ile %2 karakter uzunluğunda ve yalnızca ASCII "
                        "yazdırılabilir karakterler içermelidir.")},
    };
    return text;
}

const LocalizedText &userNameCharacterError()
{
    static const LocalizedText text{
        {L::English, QStringLiteral("Use ASCII printable characters only")},
        {L::Russian, QStringLiteral("Используйте только печатные символы ASCII")},
        {L::Turkish, QStringLiteral("Sadece ASCII yazdırılabilir karakterler kullanın")},
    };
    return text;
}

bool isPrintableAsciiWithoutSpace(QChar c)
{
    // 33 is '!' and 126 is '~', so the space (32) and DEL (127) fall outside, as does each half of
    // a surrogate pair.
    return c.unicode() >= 33 && c.unicode() <= 126;
}

} // namespace

UserNameInputValidator::UserNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 128, parent)
{
}

InputValidationResult UserNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    if (!lengthResult.isValid())
        return lengthResult;

    // Collects the accepted characters only: "Ab c" gives "abc" with hasBadCharacter set, so the
    // result is invalid but still carries the corrected text.
    QString corrected;
    corrected.reserve(text.size());
    bool hasBadCharacter = false;
    for (const QChar c : text) {
        if (isPrintableAsciiWithoutSpace(c)) {
            const char16_t unit = c.unicode();
            // Only A to Z need folding, as nothing beyond ASCII gets here: 'B' is 66 - 65 + 97 =
            // 98, which is 'b'.
            corrected += QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit);
        } else {
            hasBadCharacter = true;
        }
    }
    // The only character error there is: reported once however many characters were left out.
    const QString errorText = hasBadCharacter ? userNameCharacterError().text() : QString();
    return {!hasBadCharacter, corrected, errorText, errorColor()};
}

QString UserNameInputValidator::description() const
{
    // The minimum fills %1 and the maximum %2, so each translation has to keep both markers.
    return userNameDescription().text().arg(minLength()).arg(maxLength());
}
