#pragma once

#include <QString>
#include <QtGlobal>

// An inclusive interval of entity ids. The value constructor does not order its ends: a reversed range is kept
// as given and contains no id.
class EntityIdRange
{
public:
    EntityIdRange() = default;
    EntityIdRange(qint64 firstEntityId, qint64 lastEntityId);

    bool isNull() const { return m_isNull; }
    qint64 firstEntityId() const { return m_firstEntityId; }
    qint64 lastEntityId() const { return m_lastEntityId; }
    bool isReversed() const { return m_firstEntityId > m_lastEntityId; }

    // Both ends included; the null flag is not consulted, so the null range contains exactly the id 0.
    bool contains(qint64 entityId) const { return m_firstEntityId <= entityId && entityId <= m_lastEntityId; }

    bool operator==(const EntityIdRange &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_firstEntityId = 0;
    qint64 m_lastEntityId = 0;
};
