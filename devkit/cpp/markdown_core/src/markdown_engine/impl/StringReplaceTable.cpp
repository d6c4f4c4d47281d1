#include "markdown_engine/impl/StringReplaceTable.h"

#include <algorithm>

namespace markdown_engine_impl {

StringReplaceTable::StringReplaceTable(Use use)
    : m_use(use)
{
}

void StringReplaceTable::add(const QString &placeholder, const QString &savedText)
{
    if (m_pairs.isEmpty()) {
        m_commonPrefix = placeholder;
    } else {
        qsizetype shared = 0;
        while (shared < m_commonPrefix.size() && shared < placeholder.size()
               && m_commonPrefix[shared] == placeholder[shared])
            ++shared;
        m_commonPrefix.truncate(shared);
    }
    m_pairs.append({placeholder, savedText});
    m_restored.append(false);
    // As with replacing pair by pair in order, the first pair of a placeholder is the one that counts.
    if (!m_indexByPlaceholder.contains(placeholder))
        m_indexByPlaceholder.insert(placeholder, m_pairs.size() - 1);
    if (!m_lengths.contains(placeholder.size())) {
        m_lengths.append(placeholder.size());
        std::sort(m_lengths.begin(), m_lengths.end(), std::greater<>());
    }
}

QString StringReplaceTable::restore(const QString &text)
{
    if (m_pairs.isEmpty())
        return text;
    QString result;
    qsizetype copiedUpTo = 0;
    qsizetype searchFrom = 0;
    while (searchFrom < text.size()) {
        const qsizetype hit = m_commonPrefix.isEmpty() ? searchFrom : text.indexOf(m_commonPrefix, searchFrom);
        if (hit < 0)
            break;
        const qsizetype index = longestPlaceholderAt(text, hit);
        if (index < 0) {
            searchFrom = hit + 1;
            continue;
        }
        const qsizetype length = m_pairs[index].first.size();
        searchFrom = hit + length;
        if (m_use == RestoreOnce) {
            if (m_restored[index])
                continue;
            m_restored[index] = true;
        }
        result += QStringView(text).mid(copiedUpTo, hit - copiedUpTo);
        result += m_pairs[index].second;
        copiedUpTo = searchFrom;
    }
    if (copiedUpTo == 0)
        return text;
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

qsizetype StringReplaceTable::longestPlaceholderAt(const QString &text, qsizetype position) const
{
    for (const qsizetype length : m_lengths) {
        if (position + length > text.size())
            continue;
        const auto found = m_indexByPlaceholder.constFind(text.mid(position, length));
        if (found != m_indexByPlaceholder.constEnd())
            return found.value();
    }
    return -1;
}

} // namespace markdown_engine_impl
