#pragma once

#include "serialization/ItemCodec.h"
#include "values/UserIntercomSummary.h"

#include <QtGlobal>

class ArgList;

namespace client_server_protocol_impl {

// A user's intercom summary spread over five items of a message: the user id (Int64), then the room ids of the
// four peer sets (Int64Vector each: receive audio, stream audio, receive camera, stream camera). The summary's
// null flag does not travel.
class IntercomSummaryItems
{
public:
    static constexpr int ItemCount = 5;

    static void append(ArgList &args, const UserIntercomSummary &summary);
    // A summary (not null) from the five items at firstIndex; false, with the target untouched, when one is
    // missing or of another type.
    static bool read(const ArgList &args, qint64 firstIndex, UserIntercomSummary *target);
};

} // namespace client_server_protocol_impl

// A summary as a message field of its five items.
template <>
struct ItemCodec<UserIntercomSummary>
{
    static constexpr qint64 itemCount = client_server_protocol_impl::IntercomSummaryItems::ItemCount;

    static void add(ArgList &args, const UserIntercomSummary &summary)
    {
        client_server_protocol_impl::IntercomSummaryItems::append(args, summary);
    }
    static bool get(const ArgList &args, qint64 firstIndex, UserIntercomSummary *out)
    {
        return client_server_protocol_impl::IntercomSummaryItems::read(args, firstIndex, out);
    }
};
