#pragma once

#include <QByteArray>
#include <QtGlobal>

// A run of consecutive entries of an id-to-last-modified map: its first and last id and the SHA-1 digest of its
// entries (the entries themselves are not kept).
class EntityPage
{
public:
    EntityPage(qint64 firstEntityId, qint64 lastEntityId, const QByteArray &hash);

    qint64 firstEntityId() const { return m_firstEntityId; }
    qint64 lastEntityId() const { return m_lastEntityId; }
    const QByteArray &hash() const { return m_hash; }

    bool operator==(const EntityPage &other) const = default;

private:
    qint64 m_firstEntityId;
    qint64 m_lastEntityId;
    QByteArray m_hash;
};
