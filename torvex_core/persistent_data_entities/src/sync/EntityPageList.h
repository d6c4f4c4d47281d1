#pragma once

#include "sync/EntityPage.h"

#include <QList>
#include <QString>

// The pages of a whole id-to-last-modified map in ascending id order. Clients compare calcHash() with their own
// to learn whether anything of a room changed.
class EntityPageList
{
public:
    using const_iterator = QList<EntityPage>::const_iterator;

    EntityPageList() = default;

    void append(const EntityPage &page) { m_pages.append(page); }
    void reserve(qsizetype count) { m_pages.reserve(count); }

    qsizetype size() const { return m_pages.size(); }
    bool isEmpty() const { return m_pages.isEmpty(); }
    const EntityPage &at(qsizetype index) const { return m_pages.at(index); }
    const_iterator begin() const { return m_pages.cbegin(); }
    const_iterator end() const { return m_pages.cend(); }

    // SHA-1 over the stored page digests in list order; the page ids are not part of it.
    QByteArray calcHash() const;

    bool operator==(const EntityPageList &other) const = default;
    QString toString() const;

private:
    QList<EntityPage> m_pages;
};
