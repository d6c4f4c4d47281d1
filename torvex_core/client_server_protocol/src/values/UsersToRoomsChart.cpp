/*
 * Computes the checksum by which two charts are compared without sending them. calcChecksum()
 * feeds each field to a ChecksumWriter, which gathers the bytes in a buffer and passes them to
 * SHA-1 piece by piece. Both sides must feed the same fields in the same order and byte form, so a
 * change to either changes the checksum of an unchanged chart.
 */
#include "values/UsersToRoomsChart.h"

#include "prime/DebugStringBuilder.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <utility>

namespace {

// The hash takes the bytes in large pieces: one call per 8-byte field would cost more than the digest itself.
class ChecksumWriter
{
public:
    static constexpr qsizetype PieceSize = 64 * 1024;

    ChecksumWriter() { m_piece.reserve(PieceSize + 1024); }

    // Does not test the size; the next number or properties written does.
    void addByte(char value) { m_piece.append(value); }
    void addInt64(qint64 value)
    {
        char bytes[sizeof(qint64)];
        // A fixed byte order gives the same checksum on every processor.
        qToLittleEndian(value, bytes);
        m_piece.append(bytes, sizeof(bytes));
        flushIfFull();
    }
    void addPairs(const QMap<qint64, qint64> &pairs)
    {
        // QMap iterates in ascending key order, so the order of insertion has no effect.
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
            addInt64(it.key());
            addInt64(it.value());
        }
    }
    // Memberships share a few settings, and their byte form is costly: each distinct one is written once.
    void addProperties(const UserToRoomRelationProperties &properties)
    {
        // Relies on equal properties having equal byte forms.
        for (const auto &[known, bytes] : m_knownProperties) {
            if (known == properties) {
                m_piece.append(bytes);
                flushIfFull();
                return;
            }
        }
        const QByteArray bytes = properties.toByteArray();
        // The cap keeps the linear search short. Further distinct settings are serialized at each
        // use, which costs time but leaves the digest the same.
        if (m_knownProperties.size() < MaxKnownProperties)
            m_knownProperties.append({properties, bytes});
        m_piece.append(bytes);
        flushIfFull();
    }

    QByteArray result()
    {
        // Adds the tail that never filled a piece. It is not cleared afterwards, so result() is to
        // be called once, as the last step.
        m_hash.addData(m_piece);
        return m_hash.result();
    }

private:
    static constexpr qsizetype MaxKnownProperties = 8;

    void flushIfFull()
    {
        // Where the pieces are cut does not affect the digest. After one byte and 8191 numbers the
        // buffer holds 65529 bytes and waits; the next number makes it 65537 and it is flushed.
        if (m_piece.size() < PieceSize)
            return;
        m_hash.addData(m_piece);
        m_piece.clear();
    }

    QCryptographicHash m_hash{QCryptographicHash::Sha1};
    QByteArray m_piece;
    QList<std::pair<UserToRoomRelationProperties, QByteArray>> m_knownProperties;
};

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
    ChecksumWriter writer;
    writer.addByte(m_isNull ? 1 : 0);
    writer.addInt64(m_targetUserId);
    writer.addPairs(m_userIdToLastModifiedPairs);
    writer.addPairs(m_roomIdToLastModifiedPairs);
    // Unlike the maps, the list is taken as it stands: the same relations in another order give
    // another checksum.
    for (const UserToRoomRelation &relation : m_userToRoomRelations) {
        writer.addInt64(relation.userId());
        writer.addInt64(relation.roomId());
        writer.addProperties(relation.properties());
    }
    return writer.result();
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
