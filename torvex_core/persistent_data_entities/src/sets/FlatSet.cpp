#include "sets/FlatSet.h"

#include <algorithm>

template <typename T>
FlatSet<T>::FlatSet(QList<T> values)
    : m_values(std::move(values))
{
    // Values mostly come sorted (from another set or a stored form): checked first, a shared list is not copied.
    if (!std::is_sorted(m_values.cbegin(), m_values.cend()))
        std::sort(m_values.begin(), m_values.end());
    if (std::adjacent_find(m_values.cbegin(), m_values.cend()) != m_values.cend())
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
    if (position == m_values.cend() || *position != value) {
        return;
    }
    // The shorter side moves over the gap (the list drops its first slot without moving anything): a removal
    // moves at most half the values.
    const qsizetype index = position - m_values.cbegin();
    if (index < m_values.size() / 2) {
        T *values = m_values.data();
        std::move_backward(values, values + index, values + index + 1);
        m_values.removeFirst();
    } else {
        m_values.remove(index);
    }
}

template <typename T>
bool FlatSet<T>::contains(const T &value) const
{
    // A binary search without branches on the comparison (they mispredict half the time): it ends on the last
    // value not above the one sought, which is that value when the set holds it.
    const T *base = m_values.constData();
    qsizetype count = m_values.size();
    if (count == 0)
        return false;
    while (count > 1) {
        const qsizetype half = count / 2;
        base = base[half] <= value ? base + half : base;
        count -= half;
    }
    return *base == value;
}

template class FlatSet<qint64>;
