#include "sets/FlatSet.h"

#include <algorithm>

template <typename T>
FlatSet<T>::FlatSet(const QList<T> &values)
    : m_values(values)
{
    std::sort(m_values.begin(), m_values.end());
    m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
}

template <typename T>
void FlatSet<T>::insert(const T &value)
{
    // Ids usually arrive in ascending order: compare with the last value before searching.
    if (m_values.isEmpty() || m_values.constLast() < value) {
        m_values.append(value);
        return;
    }
    const auto position = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
    if (*position == value) {
        return;
    }
    m_values.insert(position - m_values.cbegin(), value);
}

template <typename T>
void FlatSet<T>::remove(const T &value)
{
    const auto position = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
    if (position != m_values.cend() && *position == value) {
        m_values.remove(position - m_values.cbegin());
    }
}

template <typename T>
bool FlatSet<T>::contains(const T &value) const
{
    const auto position = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
    return position != m_values.cend() && *position == value;
}

template class FlatSet<qint64>;
