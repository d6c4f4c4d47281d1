#pragma once

#include <QList>

namespace persistent_data_entities_impl {

// The mechanics of the entity sets: one list kept strictly ascending by the key that entityKey(element) gives,
// shared copy-on-write. The members are defined in SortedEntityListImpl.h and instantiated by each set's source.
template <typename T, typename Key>
class SortedEntityList
{
public:
    using const_iterator = typename QList<T>::const_iterator;

    SortedEntityList() = default;
    // Sorts (unstable) and keeps one element of every run with an equal key.
    explicit SortedEntityList(const QList<T> &elements);

    // Appends past the last key without searching; an element with a present key replaces the stored one.
    void insert(const T &element);
    void remove(const Key &key);
    // Null when absent.
    const T *find(const Key &key) const;

    qsizetype size() const { return m_elements.size(); }
    bool isEmpty() const { return m_elements.isEmpty(); }
    const T &at(qsizetype index) const { return m_elements.at(index); }
    const_iterator begin() const { return m_elements.cbegin(); }
    const_iterator end() const { return m_elements.cend(); }
    const QList<T> &elements() const { return m_elements; }

    bool operator==(const SortedEntityList &other) const { return m_elements == other.m_elements; }

private:
    const_iterator lowerBound(const Key &key) const;

    QList<T> m_elements;
};

} // namespace persistent_data_entities_impl
