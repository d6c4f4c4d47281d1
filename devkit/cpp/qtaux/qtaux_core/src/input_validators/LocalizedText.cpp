/*
 * Looks a text up by language code and falls back to English.
 */
#include "input_validators/LocalizedText.h"

#include "input_validators/CurrentLanguage.h"

LocalizedText::LocalizedText(std::initializer_list<std::pair<int, QString>> texts)
{
    // A code listed twice keeps its last text.
    for (const auto &[code, text] : texts)
        m_texts.insert(code, text);
}

QString LocalizedText::text() const
{
    return text(CurrentLanguage::code());
}

QString LocalizedText::text(int languageCode) const
{
    const QString own = m_texts.value(languageCode);
    // A missing entry and an empty one are treated alike.
    if (!own.isEmpty())
        return own;
    return m_texts.value(CurrentLanguage::English);
}
