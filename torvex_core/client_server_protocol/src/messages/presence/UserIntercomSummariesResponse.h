#pragma once

#include "core/RecordRunReply.h"
#include "messages/presence/IntercomSummaryItems.h"
#include "values/UserIntercomSummary.h"

#include <QList>

namespace client_server_protocol {

// One intercom summary per user, each spread over five items after the request id; the items must make whole
// groups of five. No error item travels: the error is always NoError.
class UserIntercomSummariesResponse final
    : public RecordRunReply<UserIntercomSummariesResponse, NetworkMessageType::UserIntercomSummariesResponse,
                            QList<UserIntercomSummary>>
{
public:
    using RecordRunReply::RecordRunReply;
    static constexpr RecordRunForm form{.itemsPerRecord = client_server_protocol_impl::IntercomSummaryItems::ItemCount};
    const QList<UserIntercomSummary> &userIntercomSummaries() const { return records(); }

    // Hand-written: the summary's items are shared with its update event, and the text lists the summaries'
    // own texts in braces.
    static bool readRecord(const ArgList &args, qint64 firstItem, QList<UserIntercomSummary> *records);
    static void appendRecords(ArgList &args, const QList<UserIntercomSummary> &records);
    static QString text(DebugStringBuilder head, const Response &message, const QList<UserIntercomSummary> &records);
};

} // namespace client_server_protocol
