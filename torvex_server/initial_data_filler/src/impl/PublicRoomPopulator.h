#pragma once

#include "impl/TimedPopulator.h"

#include <QList>
#include <QStringList>

namespace initial_data_filler_impl {

// The configured number of public rooms, one a tick, named from the name files, each with a random number of
// random members and the administrator.
class PublicRoomPopulator : public TimedPopulator
{
    Q_OBJECT

public:
    explicit PublicRoomPopulator(TestDataFillerContext *context);

    QStringList createPublicRoomNames();
    void createPublicRoom(const QString &roomName);

private:
    bool prepare() override;
    void tick() override { createNextPublicRoom(); }
    void createNextPublicRoom();

    QStringList m_roomNames;
    // Read once: the members of every room are drawn from them.
    QList<qint64> m_userIds;
    qint64 m_administratorId = -1;
    qint32 m_minMembers = 0;
    qint32 m_maxMembers = 0;
};

} // namespace initial_data_filler_impl
