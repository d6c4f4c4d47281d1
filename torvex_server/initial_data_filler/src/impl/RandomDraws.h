#pragma once

#include <QList>
#include <QRandomGenerator>

#include <utility>

namespace initial_data_filler_impl {

// A uniform whole number below n, for n above 0.
inline qsizetype randomIndex(QRandomGenerator *random, qsizetype n)
{
    return qsizetype(random->bounded(quint64(n)));
}

// from + floor(r * (to + 1 - from) / 2^32) for one random 32-bit r: uniform from from to to, for from <= to.
inline qint64 randomInRange(QRandomGenerator *random, qint64 from, qint64 to)
{
    return from + qint64((quint64(random->generate()) * quint64(to + 1 - from)) >> 32);
}

// The first count elements become a uniform random choice in random order (partial Fisher-Yates).
template <typename T>
void shuffleFront(QList<T> *list, qsizetype count, QRandomGenerator *random)
{
    const qsizetype n = list->size();
    for (qsizetype i = 0; i < count && i < n - 1; ++i)
        std::swap((*list)[i], (*list)[i + randomIndex(random, n - i)]);
}

template <typename T>
void shuffle(QList<T> *list, QRandomGenerator *random)
{
    shuffleFront(list, list->size(), random);
}

} // namespace initial_data_filler_impl
