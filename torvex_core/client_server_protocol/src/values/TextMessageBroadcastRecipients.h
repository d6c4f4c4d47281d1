#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Who a broadcast text message goes to: the users and rooms listed, or all users or all rooms.
class TextMessageBroadcastRecipients
{
public:
    TextMessageBroadcastRecipients() = default;
    TextMessageBroadcastRecipients(const QList<qint64> &userIdsToSendTo, bool isSendToAllUsers,
                                   const QList<qint64> &roomIdsToSendTo, bool isSendToAllRooms);

    // Empty bytes are the null value; other bytes that do not fit give it too, after a Critical log line.
    static TextMessageBroadcastRecipients fromByteArray(const QByteArray &bytes);
    // Empty for the null value.
    QByteArray toByteArray() const;

    bool isNull() const { return m_isNull; }
    const QList<qint64> &userIdsToSendTo() const { return m_userIdsToSendTo; }
    bool isSendToAllUsers() const { return m_isSendToAllUsers; }
    const QList<qint64> &roomIdsToSendTo() const { return m_roomIdsToSendTo; }
    bool isSendToAllRooms() const { return m_isSendToAllRooms; }

    bool operator==(const TextMessageBroadcastRecipients &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    QList<qint64> m_userIdsToSendTo;
    bool m_isSendToAllUsers = false;
    QList<qint64> m_roomIdsToSendTo;
    bool m_isSendToAllRooms = false;
};
