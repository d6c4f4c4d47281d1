/*
 * Checks a text against an inclusive length range and words the outcome in the current language.
 * validate tests the lower limit first, then the upper, and puts the text unchanged into the
 * result. The tables behind the messages are built on first use, while the language is looked up
 * on every call, so a language change shows in the next message.
 */
#include "input_validators/AbstractInputValidator.h"

#include "input_validators/CurrentLanguage.h"
#include "input_validators/LocalizedText.h"

namespace {

using L = CurrentLanguage;

const LocalizedText &lengthDescription()
{
    // The French text holds two zero-width spaces before "caractères"; clients show it as it is.
    static const LocalizedText text{
        {L::German, QStringLiteral("Das Feld muss zwischen %1 und %2 Zeichen lang sein.")},
        {L::English, QStringLiteral("The field must be from %1 to %2 characters long.")},
        {L::French, QStringLiteral("Le champ doit contenir entre %1 et %2 \u200B\u200Bcaractères.")},
        {L::Russian, QStringLiteral("Поле должно иметь длину от %1 до %2 символов.")},
        {L::Turkish, QStringLiteral("Alan %1 ile %2 karakter uzunluğunda olmalıdır.")},
        {L::Chinese, QStringLiteral("该字段的长度必须为 %1 到 %2 个字符。")},
    };
    return text;
}

const LocalizedText &tooShortText()
{
    static const LocalizedText text{
        {L::German, QStringLiteral("Muss mindestens %1 Zeichen lang sein")},
        {L::English, QStringLiteral("Must be min %1 character(s) long")},
        {L::French, QStringLiteral("Doit comporter au moins %1 caractères")},
        {L::Russian, QStringLiteral("Должно быть не менее %1 символов")},
        {L::Turkish, QStringLiteral("En az %1 karakter uzunluğunda olmalıdır")},
        {L::Chinese, QStringLiteral("长度必须至少为 %1 个字符")},
    };
    return text;
}

const LocalizedText &tooLongText()
{
    static const LocalizedText text{
        {L::German, QStringLiteral("Darf maximal %1 Zeichen lang sein")},
        {L::English, QStringLiteral("Must be max %1 character(s) long")},
        {L::French, QStringLiteral("Doit contenir au maximum %1 caractère(s)")},
        {L::Russian, QStringLiteral("Должно быть не более %1 символов")},
        {L::Turkish, QStringLiteral("En fazla %1 karakter uzunluğunda olmalıdır")},
        {L::Chinese, QStringLiteral("长度不得超过 %1 个字符")},
    };
    return text;
}

} // namespace

AbstractInputValidator::AbstractInputValidator(int minLength, int maxLength, QObject *parent)
    : QObject(parent)
    , m_minLength(minLength)
    , m_maxLength(maxLength)
{
}

InputValidationResult AbstractInputValidator::validate(const QString &text) const
{
    // The limits themselves pass: with 1 and 128, an empty text fails here, while a text of 128
    // code units passes both tests.
    if (text.size() < m_minLength)
        return {false, text, tooShortText().text().arg(m_minLength), errorColor()};
    if (text.size() > m_maxLength)
        return {false, text, tooLongText().text().arg(m_maxLength), errorColor()};
    // An accepted text gets no message, but the error colour is still filled in, so callers must
    // go by isValid and not by the colour.
    return {true, text, QString(), errorColor()};
}

QString AbstractInputValidator::description() const
{
    // The first arg fills %1 and the second the remaining %2, so limits 1 and 128 read "from 1 to
    // 128"; each translation must hold both placeholders.
    return lengthDescription().text().arg(m_minLength).arg(m_maxLength);
}

QString AbstractInputValidator::errorColor()
{
    return QStringLiteral("#ff0000");
}
