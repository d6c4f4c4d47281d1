/*
 * Implements the sorted list on binary search by entityKey. The constructor establishes the
 * strictly ascending order, insert and remove preserve it, and lowerBound, which the others share,
 * gives right answers only while it holds.
 */
#pragma once

#include "impl/SortedEntityList.h"

#include <algorithm>

namespace persistent_data_entities_impl {

template <typename T, typename Key>
SortedEntityList<T, Key>::SortedEntityList(const QList<T> &elements)
    : m_elements(elements)
{
    std::sort(m_elements.begin(), m_elements.end(),
              [](const T &left, const T &right) { return entityKey(left) < entityKey(right); });
    // std::unique drops only neighbouring duplicates, so it depends on the sort above.
    const auto kept = std::unique(m_elements.begin(), m_elements.end(), [](const T &left, const T &right) {
        return entityKey(left) == entityKey(right);
    });
    m_elements.erase(kept, m_elements.end());
}

template <typename T, typename Key>
typename SortedEntityList<T, Key>::const_iterator SortedEntityList<T, Key>::lowerBound(const Key &key) const
{
    return std::lower_bound(m_elements.cbegin(), m_elements.cend(), key,
                            [](const T &element, const Key &wanted) { return entityKey(element) < wanted; });
}

template <typename T, typename Key>
void SortedEntityList<T, Key>::insert(const T &element)
{
    const Key key = entityKey(element);
    if (m_elements.isEmpty() || entityKey(m_elements.constLast()) < key) {
        m_elements.append(element);
        return;
    }
    if (entityKey(m_elements.constLast()) == key) {
        m_elements.last() = element;
        return;
    }
    // The last key is now known to be greater, so the index is in range. With keys 2, 5, 9, key 5
    // gives index 1 and is replaced; key 6 gives index 2 and goes in before 9.
    const qsizetype index = lowerBound(key) - m_elements.cbegin();
    if (entityKey(m_elements.at(index)) == key) {
        m_elements[index] = element;
    } else {
        m_elements.insert(index, element);
    }
}

template <typename T, typename Key>
void SortedEntityList<T, Key>::remove(const Key &key)
{
    const auto position = lowerBound(key);
    if (position != m_elements.cend() && entityKey(*position) == key) {
        m_elements.remove(position - m_elements.cbegin());
    }
}

template <typename T, typename Key>
const T *SortedEntityList<T, Key>::find(const Key &key) const
{
    // The result points into the list's own storage, so a later insert or remove can leave it
    // dangling.
    const auto position = lowerBound(key);
    return position != m_elements.cend() && entityKey(*position) == key ? &*position : nullptr;
}

} // namespace persistent_data_entities_impl
