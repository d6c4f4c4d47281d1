#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Text pairs with unique keys kept in insertion order; setting an existing key replaces its value in place.
// Meant for the few entries of a settings group, so lookups are linear.
class StringToStringSerialMap
{
public:
    using Entry = QPair<QString, QString>;

    void insert(const QString &key, const QString &value);
    bool contains(const QString &key) const;
    // The value of the key, or defaultValue when the key is absent.
    QString value(const QString &key, const QString &defaultValue = QString()) const;

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

    bool operator==(const StringToStringSerialMap &other) const = default;

private:
    qsizetype indexOf(const QString &key) const;

    QList<Entry> m_entries;
};
