#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// The rooms in which the sending user listens, talks, watches video and streams video. Only clients send it, so
// fromArgs alone builds it.
class SetUserIntercomSummaryRequest final : public Request
{
public:
    SetUserIntercomSummaryRequest();

    static SetUserIntercomSummaryRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QList<qint64> &listenInRoomIds() const { return m_listenInRoomIds; }
    const QList<qint64> &talkToRoomIds() const { return m_talkToRoomIds; }
    const QList<qint64> &watchVideoInRoomIds() const { return m_watchVideoInRoomIds; }
    const QList<qint64> &streamVideoToRoomIds() const { return m_streamVideoToRoomIds; }

private:
    SetUserIntercomSummaryRequest(qint32 requestId, const QList<qint64> &listenInRoomIds,
                                  const QList<qint64> &talkToRoomIds, const QList<qint64> &watchVideoInRoomIds,
                                  const QList<qint64> &streamVideoToRoomIds);

    QList<qint64> m_listenInRoomIds;
    QList<qint64> m_talkToRoomIds;
    QList<qint64> m_watchVideoInRoomIds;
    QList<qint64> m_streamVideoToRoomIds;
};

} // namespace client_server_protocol
