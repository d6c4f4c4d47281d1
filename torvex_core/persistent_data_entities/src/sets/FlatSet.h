#pragma once

#include <QList>

// A set kept as one ascending list without repeated values; copies share the list until one of them changes.
// Instantiated for qint64 (the system's set of ids) in FlatSet.cpp.
template <typename T>
class FlatSet
{
public:
    using const_iterator = typename QList<T>::const_iterator;

    FlatSet() = default;
    explicit FlatSet(QList<T> values);

    void insert(const T &value);
    void remove(const T &value);
    bool contains(const T &value) const;

    qsizetype size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const T &at(qsizetype index) const { return m_values.at(index); }
    const_iterator begin() const { return m_values.cbegin(); }
    const_iterator end() const { return m_values.cend(); }
    const QList<T> &values() const { return m_values; }

    bool operator==(const FlatSet &other) const { return m_values == other.m_values; }

private:
    QList<T> m_values;
};

extern template class FlatSet<qint64>;
