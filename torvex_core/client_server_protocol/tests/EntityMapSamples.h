/*
 * Supplies the expected bytes and the matching values for the entity map tests. entityMapSample
 * loads the text file once and serves its byte strings by name, while the two other functions
 * build the relation properties and the chart that the tests compare with those bytes. A change to
 * either value therefore needs new samples in the file as well.
 */
#pragma once

#include "values/UsersToRoomsChart.h"

#include "enums/PermissionState.h"
#include "rooms/UserToRoomRelationProperties.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <limits>

// The byte strings of tests/data/entity_map_samples.txt, made by make_entity_map_samples.py from the byte
// layouts with python's struct and hashlib, by name.
inline QByteArray entityMapSample(const QString &name)
{
    // Filled on the first call and kept for the rest of the run.
    static const QHash<QString, QByteArray> samples = [] {
        QHash<QString, QByteArray> result;
        QFile file(QStringLiteral(TEST_DATA_DIR "/entity_map_samples.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("Cannot open %s", qPrintable(file.fileName()));
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            const qsizetype blank = line.indexOf(' ');
            // Lines without a blank are skipped. Trimming also removes the blank after a name with
            // no hex, so a sample of zero bytes cannot be stored; tests pass QByteArray() for
            // that.
            if (blank > 0)
                result.insert(QString::fromLatin1(line.left(blank)), QByteArray::fromHex(line.mid(blank + 1)));
        }
        return result;
    }();
    // Without this check a misspelt name would yield an empty array, which several readers accept
    // as an empty form.
    if (!samples.contains(name))
        qFatal("No sample %s", qPrintable(name));
    return samples.value(name);
}

inline UserToRoomRelationProperties sampleModeratorRelationProperties()
{
    UserToRoomRelationProperties properties;
    properties.m_isModerator = true;
    properties.m_isPinned = true;
    properties.m_personalRoomPermissions.m_canSendTextMessagesInMainThread = PermissionState::Granted;
    properties.m_personalRoomPermissions.m_canEditOrDeleteOwnTextMessagesInMainThread = PermissionState::Denied;
    return properties;
}

// The chart of make_entity_map_samples.py; its relations already in user and room order.
inline UsersToRoomsChart sampleUsersToRoomsChart()
{
    // Inserted out of key order on purpose of the form: the map yields -3, 7, 42, and that is the
    // order the sample bytes are compared in.
    QMap<qint64, qint64> users;
    users.insert(42, std::numeric_limits<qint64>::max());
    users.insert(-3, 1700000000000);
    users.insert(7, -1);
    QMap<qint64, qint64> rooms;
    rooms.insert(std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min());
    rooms.insert(100, 5);
    return UsersToRoomsChart(42, users, rooms,
                             {UserToRoomRelation(7, 100, sampleModeratorRelationProperties()),
                              UserToRoomRelation(42, 100, UserToRoomRelationProperties())});
}
