/*
 * Answers the questions of PushTextEngine from data a test puts in beforehand: addUser and
 * relateUserToRoom fill two hashes, and the const overrides read them. The lookup counter lets a
 * test check how often relations were asked for.
 */
#pragma once

#include "push_texts/PushTextEngine.h"

#include <QHash>
#include <QPair>

// Users by name, room relations and the push option in memory; counts the relation lookups.
class FakePushTextEngine final : public PushTextEngine
{
public:
    static QByteArray testServerId() { return QByteArrayLiteral("server-0001"); }

    void addUser(qint64 userId, const QString &userName)
    {
        m_users.insert(userId, User(userId, userName, {}, UserStatus::Active, false, {}, 0, 0));
    }
    void relateUserToRoom(qint64 userId, qint64 roomId, bool isNotificationsMuted = false)
    {
        UserToRoomRelationProperties properties;
        properties.m_isNotificationsMuted = isNotificationsMuted;
        // Relating the same pair again replaces the earlier relation, including its muted flag.
        m_relations.insert({userId, roomId}, UserToRoomRelation(userId, roomId, properties));
    }
    void setPushNotificationsEnabled(bool enabled) { m_isPushNotificationsEnabled = enabled; }
    int relationLookupCount() const { return m_relationLookupCount; }

    // An unknown id gives a default-constructed User.
    User findUserByUserId(qint64 userId) const override { return m_users.value(userId); }
    QByteArray serverId() const override { return testServerId(); }
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override
    {
        // Counted before the search, so a lookup that finds no relation counts too.
        ++m_relationLookupCount;
        return m_relations.value({userId, roomId});
    }
    PushNotificationOptions pushNotificationOptions() const override
    {
        return PushNotificationOptions(m_isPushNotificationsEnabled);
    }

private:
    QHash<qint64, User> m_users;
    QHash<QPair<qint64, qint64>, UserToRoomRelation> m_relations;
    bool m_isPushNotificationsEnabled = true;
    // Mutable because the lookup that raises it is const.
    mutable int m_relationLookupCount = 0;
};
