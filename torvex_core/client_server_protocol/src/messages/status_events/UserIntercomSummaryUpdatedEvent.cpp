/*
 * Turns an intercom-summary event into an argument list, back again, and into debug text. The
 * event knows nothing of the summary's item layout: IntercomSummaryItems both reads and appends
 * it, so a layout change belongs there and not here.
 */
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"

#include "core/WrongArgsLog.h"
#include "messages/presence/IntercomSummaryItems.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

using client_server_protocol_impl::IntercomSummaryItems;

UserIntercomSummaryUpdatedEvent::UserIntercomSummaryUpdatedEvent()
    : NetworkMessage(NetworkMessageType::UserIntercomSummaryUpdatedEvent, true)
{
}

UserIntercomSummaryUpdatedEvent::UserIntercomSummaryUpdatedEvent(const UserIntercomSummary &userIntercomSummary)
    : NetworkMessage(NetworkMessageType::UserIntercomSummaryUpdatedEvent, false)
    , m_userIntercomSummary(userIntercomSummary)
{
}

UserIntercomSummaryUpdatedEvent UserIntercomSummaryUpdatedEvent::fromArgs(const ArgList &args)
{
    UserIntercomSummary summary;
    // The 0 is where the summary starts, as toArgs writes nothing ahead of it. If one item were
    // put in front, this would have to become 1.
    if (!IntercomSummaryItems::read(args, 0, &summary)) {
        WRONG_ARGS_LOG.log(args);
        // The partly filled local summary is dropped when reading fails, so callers get the empty
        // event instead.
        return UserIntercomSummaryUpdatedEvent();
    }
    return UserIntercomSummaryUpdatedEvent(summary);
}

ArgList UserIntercomSummaryUpdatedEvent::toArgs() const
{
    ArgList args;
    IntercomSummaryItems::append(args, m_userIntercomSummary);
    return args;
}

QString UserIntercomSummaryUpdatedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userIntercomSummary.toString()"), m_userIntercomSummary.toString());
    return builder.toString();
}

} // namespace client_server_protocol
