/*
 * Keeps text messages in a sorted list keyed by message id. The single-message constructor adds
 * through the same list insert as later additions, so the list alone looks after order and
 * uniqueness.
 */
#include "sets/TextMessageSet.h"

#include "prime/StringUtil.h"

static qint64 entityKey(const TextMessage &textMessage)
{
    return textMessage.textMessageId();
}

#include "impl/SortedEntityListImpl.h"

template class persistent_data_entities_impl::SortedEntityList<TextMessage, qint64>;

TextMessageSet::TextMessageSet(const QList<TextMessage> &textMessages)
    : m_textMessages(textMessages)
{
}

TextMessageSet::TextMessageSet(const TextMessage &textMessage)
{
    m_textMessages.insert(textMessage);
}

void TextMessageSet::insert(const TextMessage &textMessage)
{
    m_textMessages.insert(textMessage);
}

// Prints the messages in id order, separated by commas; an empty set ends in "[]".
QString TextMessageSet::toString() const
{
    QStringList items;
    for (const TextMessage &textMessage : m_textMessages) {
        items.append(textMessage.toString());
    }
    return StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TextMessageSet::toString")) + QLatin1Char('[')
        + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
