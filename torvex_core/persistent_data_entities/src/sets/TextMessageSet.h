#pragma once

#include "impl/SortedEntityList.h"
#include "text_messages/TextMessage.h"

#include <QList>
#include <QString>

// Text messages ordered by id, one per id.
class TextMessageSet
{
public:
    using const_iterator = QList<TextMessage>::const_iterator;

    TextMessageSet() = default;
    explicit TextMessageSet(const QList<TextMessage> &textMessages);
    // Holds exactly that message, a null one too.
    explicit TextMessageSet(const TextMessage &textMessage);

    // Replaces the message with the same id.
    void insert(const TextMessage &textMessage);

    qsizetype size() const { return m_textMessages.size(); }
    bool isEmpty() const { return m_textMessages.isEmpty(); }
    const TextMessage &at(qsizetype index) const { return m_textMessages.at(index); }
    const_iterator begin() const { return m_textMessages.begin(); }
    const_iterator end() const { return m_textMessages.end(); }

    bool operator==(const TextMessageSet &other) const = default;
    QString toString() const;

private:
    persistent_data_entities_impl::SortedEntityList<TextMessage, qint64> m_textMessages;
};
