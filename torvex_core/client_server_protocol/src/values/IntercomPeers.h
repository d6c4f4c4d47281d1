#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A set of room ids, kept ascending without repeats, so that two sets of the same rooms compare equal
// however they were given.
class IntercomPeers
{
public:
    IntercomPeers() = default;
    explicit IntercomPeers(const QList<qint64> &roomIds);

    const QList<qint64> &roomIds() const { return m_roomIds; }
    bool isEmpty() const { return m_roomIds.isEmpty(); }
    bool contains(qint64 roomId) const;

    bool operator==(const IntercomPeers &other) const = default;
    QString toString() const;

private:
    QList<qint64> m_roomIds;
};
