#pragma once

#include "values/UsersToRoomsChart.h"

#include <QtGlobal>

namespace network_message_processor_impl {

// The chart one answer can carry. An administrator's chart names every user and every membership of its rooms,
// so it grows with the stored data past any frame: beyond the byte budget the rooms are kept in ascending id,
// each with all its memberships, while they fit, then the users they name, then the other users in ascending id
// while they fit. The cut depends on the chart alone, so its checksum stays the same until the chart changes and
// a client holding it is answered as current.
class UsersToRoomsChartFitting
{
public:
    UsersToRoomsChartFitting(const UsersToRoomsChart &chart, qint64 byteBudget);

    // The chart itself when it fits.
    const UsersToRoomsChart &chart() const { return m_chart; }
    bool isCut() const { return m_leftOutUsers > 0 || m_leftOutRooms > 0; }
    qsizetype leftOutUsers() const { return m_leftOutUsers; }
    qsizetype leftOutRooms() const { return m_leftOutRooms; }

    // What the chart's byte form takes at most, per entry of its maps and per membership.
    static constexpr qint64 MapEntryBytes = 16;
    static qint64 relationBytes(const UserToRoomRelation &relation);
    static qint64 bytesOf(const UsersToRoomsChart &chart);

private:
    UsersToRoomsChart m_chart;
    qsizetype m_leftOutUsers = 0;
    qsizetype m_leftOutRooms = 0;
};

} // namespace network_message_processor_impl
