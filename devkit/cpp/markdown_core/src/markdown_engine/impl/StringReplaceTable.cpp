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
    // As with replacing pair by pair in order, the first pair of a placeholder is the one that counts. Most
    // tables hold a few pairs and are read by a scan in order; the hash, allocated per table, pays from a
    // dozen, and then takes every pair so far.
    if (m_pairs.size() >= HashedFromSize) {
        const qsizetype first = m_pairs.size() == HashedFromSize ? 0 : m_pairs.size() - 1;
        for (qsizetype index = first; index < m_pairs.size(); ++index) {
            const QStringView key(m_pairs.at(index).first);
            if (!m_indexByPlaceholder.contains(key))
                m_indexByPlaceholder.insert(key, index);
        }
    }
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
        const qsizetype hit = m_commonPrefix.isEmpty() ? searchFrom : findCommonPrefix(text, searchFrom);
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
        if (result.isNull())
            result.reserve(text.size() + m_pairs.at(index).second.size());
        result += QStringView(text).mid(copiedUpTo, hit - copiedUpTo);
        result += m_pairs[index].second;
        copiedUpTo = searchFrom;
    }
    if (copiedUpTo == 0)
        return text;
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

qsizetype StringReplaceTable::findCommonPrefix(QStringView text, qsizetype from) const
{
    // Most texts hold the prefix's first character rarely, and a search for one character is the fastest.
    const QChar first = m_commonPrefix.front();
    while ((from = text.indexOf(first, from)) >= 0) {
        if (text.sliced(from).startsWith(m_commonPrefix))
            return from;
        ++from;
    }
    return -1;
}

qsizetype StringReplaceTable::longestPlaceholderAt(QStringView text, qsizetype position) const
{
    for (const qsizetype length : m_lengths) {
        if (position + length > text.size())
            continue;
        const QStringView candidate = text.sliced(position, length);
        if (m_indexByPlaceholder.isEmpty()) {
            for (qsizetype index = 0; index < m_pairs.size(); ++index) {
                if (m_pairs.at(index).first == candidate)
                    return index;
            }
            continue;
        }
        const auto found = m_indexByPlaceholder.constFind(candidate);
        if (found != m_indexByPlaceholder.constEnd())
            return found.value();
    }
    return -1;
}

} // namespace markdown_engine_impl
