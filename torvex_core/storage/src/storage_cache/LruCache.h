#pragma once

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <map>
#include <utility>

namespace storage_cache_impl {

// A bounded store that evicts the least recently used entry. Usage numbers come from one counter per key and
// value type and only grow, so the ascending usage order is the order of last use.
template <typename Key, typename Value>
class LruCache
{
public:
    explicit LruCache(qint64 maxSize = 1024)
        : m_maxSize(maxSize)
    {
    }

    qint64 maxSize() const { return m_maxSize; }
    void setMaxSize(qint64 maxSize)
    {
        m_maxSize = maxSize;
        evictAboveMaxSize();
    }

    // Evicts least recently used entries while more than maxSize are held; never the one just inserted.
    void insert(const Key &key, const Value &value)
    {
        remove(key);
        const qint64 usage = s_nextUsageNumber++;
        m_hash.insert(key, Entry{value, usage});
        m_usageOrder.emplace_hint(m_usageOrder.end(), usage, key);
        evictAboveMaxSize();
    }

    // A copy of the held value, now the most recently used; a default-constructed value when absent.
    Value value(const Key &key)
    {
        const Value *held = object(key);
        return held ? *held : Value();
    }

    // The held value, now the most recently used, or null. Valid until the next insert, remove or clear.
    Value *object(const Key &key)
    {
        const auto it = m_hash.find(key);
        if (it == m_hash.end())
            return nullptr;
        // The order's node moves to the end with its new number; a hit allocates nothing.
        auto node = m_usageOrder.extract(it->usage);
        it->usage = s_nextUsageNumber++;
        node.key() = it->usage;
        m_usageOrder.insert(m_usageOrder.end(), std::move(node));
        return &it->value;
    }

    // The held value without marking it used (writes keep what they touch where it was), or null.
    Value *peek(const Key &key)
    {
        const auto it = m_hash.find(key);
        return it == m_hash.end() ? nullptr : &it->value;
    }

    bool contains(const Key &key) const { return m_hash.contains(key); }

    void remove(const Key &key)
    {
        const auto it = m_hash.find(key);
        if (it == m_hash.end())
            return;
        m_usageOrder.erase(it->usage);
        m_hash.erase(it);
    }

    void clear()
    {
        m_hash = QHash<Key, Entry>();
        m_usageOrder.clear();
    }

    qint64 size() const { return m_hash.size(); }

    // Visits every entry, least recently used first, without marking any.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const auto &[usage, key] : m_usageOrder)
            visit(key, m_hash.find(key)->value);
    }

private:
    struct Entry
    {
        Value value;
        qint64 usage = 0;
    };

    void evictAboveMaxSize()
    {
        while (qint64(m_hash.size()) > std::max<qint64>(m_maxSize, 1)) {
            const auto oldest = m_usageOrder.begin();
            m_hash.remove(oldest->second);
            m_usageOrder.erase(oldest);
        }
    }

    static inline qint64 s_nextUsageNumber = 0;

    QHash<Key, Entry> m_hash;
    std::map<qint64, Key> m_usageOrder;
    qint64 m_maxSize;
};

} // namespace storage_cache_impl
