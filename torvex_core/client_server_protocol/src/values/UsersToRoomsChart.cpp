#include "values/UsersToRoomsChart.h"

#include "prime/DebugStringBuilder.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

void addInt64(QCryptographicHash *hash, qint64 value)
{
    char bytes[sizeof(qint64)];
    qToLittleEndian(value, bytes);
    hash->addData(QByteArrayView(bytes, sizeof(bytes)));
}

void addPairs(QCryptographicHash *hash, const QMap<qint64, qint64> &pairs)
{
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        addInt64(hash, it.key());
        addInt64(hash, it.value());
    }
}

} // namespace

UsersToRoomsChart::UsersToRoomsChart(qint64 targetUserId, const QMap<qint64, qint64> &userIdToLastModifiedPairs,
                                     const QMap<qint64, qint64> &roomIdToLastModifiedPairs,
                                     const QList<UserToRoomRelation> &userToRoomRelations)
    : m_isNull(false)
    , m_targetUserId(targetUserId)
    , m_userIdToLastModifiedPairs(userIdToLastModifiedPairs)
    , m_roomIdToLastModifiedPairs(roomIdToLastModifiedPairs)
    , m_userToRoomRelations(userToRoomRelations)
{
}

QByteArray UsersToRoomsChart::calcChecksum() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const char nullFlag = m_isNull ? 1 : 0;
    hash.addData(QByteArrayView(&nullFlag, 1));
    addInt64(&hash, m_targetUserId);
    addPairs(&hash, m_userIdToLastModifiedPairs);
    addPairs(&hash, m_roomIdToLastModifiedPairs);
    for (const UserToRoomRelation &relation : m_userToRoomRelations) {
        addInt64(&hash, relation.userId());
        addInt64(&hash, relation.roomId());
        hash.addData(relation.properties().toByteArray());
    }
    return hash.result();
}

QString UsersToRoomsChart::toString() const
{
    DebugStringBuilder builder(QStringLiteral("UsersToRoomsChart"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_targetUserId"), m_targetUserId);
    builder.addInt64(QStringLiteral("m_userIdToLastModifiedPairs.size()"), m_userIdToLastModifiedPairs.size());
    builder.addInt64(QStringLiteral("m_roomIdToLastModifiedPairs.size()"), m_roomIdToLastModifiedPairs.size());
    builder.addInt64(QStringLiteral("m_userToRoomRelations.size()"), m_userToRoomRelations.size());
    return builder.toString();
}
