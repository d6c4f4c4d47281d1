/*
 * Declares a request whose payload is four room lists of the same type. Only their position tells
 * them apart, in the template arguments, the labels and the accessors alike.
 */
#pragma once

#include "core/FieldsRequest.h"

#include <QList>

namespace client_server_protocol {

// The rooms in which the sending user listens, talks, watches video and streams video.
class SetUserIntercomSummaryRequest final
    : public FieldsRequest<SetUserIntercomSummaryRequest, NetworkMessageType::SetUserIntercomSummaryRequest,
                           QList<qint64>, QList<qint64>, QList<qint64>, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    // Label n describes field n; a swapped label would compile and print the rooms under the wrong
    // name.
    static constexpr FieldsForm<4> form{
        .labels = {"m_listenInRoomIds", "m_talkToRoomIds", "m_watchVideoInRoomIds", "m_streamVideoToRoomIds"},
        .printsRequestId = true};

    // Returns a reference into this request, so it must not outlive the request.
    const QList<qint64> &listenInRoomIds() const { return field<0>(); }
    const QList<qint64> &talkToRoomIds() const { return field<1>(); }
    const QList<qint64> &watchVideoInRoomIds() const { return field<2>(); }
    const QList<qint64> &streamVideoToRoomIds() const { return field<3>(); }
};

} // namespace client_server_protocol
