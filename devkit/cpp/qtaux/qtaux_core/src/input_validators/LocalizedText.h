#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>
#include <utility>

// One user-visible text in several languages, keyed by language code (see CurrentLanguage).
class LocalizedText
{
public:
    LocalizedText(std::initializer_list<std::pair<int, QString>> texts);

    // The text of the current language if it has a non-empty one, else the English text, else empty.
    QString text() const;
    QString text(int languageCode) const;

private:
    QHash<int, QString> m_texts;
};
