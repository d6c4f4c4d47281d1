/*
 * Supplies the per-record steps for a reply made of intercom summaries: reading one, writing all
 * and printing all. The item layout is left to IntercomSummaryItems, so this code does not depend
 * on the order of the five items.
 */
#include "messages/presence/UserIntercomSummariesResponse.h"

#include "core/BareResponseText.h"

#include <QStringList>

namespace client_server_protocol {

using client_server_protocol_impl::IntercomSummaryItems;

bool UserIntercomSummariesResponse::readRecord(const ArgList &args, qint64 firstItem,
                                               QList<UserIntercomSummary> *records)
{
    UserIntercomSummary summary;
    // A group that cannot be read adds nothing to the list, and false is passed up to the caller.
    if (!IntercomSummaryItems::read(args, firstItem, &summary))
        return false;
    records->append(summary);
    return true;
}

void UserIntercomSummariesResponse::appendRecords(ArgList &args, const QList<UserIntercomSummary> &records)
{
    for (const UserIntercomSummary &summary : records)
        IntercomSummaryItems::append(args, summary);
}

// The prepared head builder is left unnamed because it is not used; BareResponseText makes the
// whole text from the message. With no summaries the braces are empty.
QString UserIntercomSummariesResponse::text(DebugStringBuilder, const Response &message,
                                            const QList<UserIntercomSummary> &records)
{
    QStringList summaries;
    summaries.reserve(records.size());
    for (const UserIntercomSummary &summary : records)
        summaries.append(summary.toString());
    return BareResponseText::toString(message, "m_userIntercomSummaries",
                                      QLatin1Char('{') + summaries.join(QStringLiteral(", ")) + QLatin1Char('}'));
}

} // namespace client_server_protocol
