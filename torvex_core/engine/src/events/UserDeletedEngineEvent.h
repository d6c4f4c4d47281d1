#pragma once

#include "events/TypedEngineEvent.h"
#include "sets/FlatSet.h"

#include <QList>
#include <QtGlobal>

// A user is gone, with the attachments of their messages.
class UserDeletedEngineEvent : public TypedEngineEvent<EngineEventType::UserDeletedEngineEvent>
{
public:
    // usersToNotify: computed before the deletion.
    UserDeletedEngineEvent(qint64 userId, const FlatSet<qint64> &deletedAttachmentIds,
                           const QList<qint64> &usersToNotify);

    qint64 userId() const { return m_userId; }
    const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
    const QList<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_userId;
    FlatSet<qint64> m_deletedAttachmentIds;
    QList<qint64> m_usersToNotify;
};
