#pragma once

#include "discussion_charts/DiscussionChart.h"

#include <QByteArray>

// The byte forms of a discussion chart and of its two maps, as stored in the cache snapshot.
class DiscussionChartSerializer
{
public:
    // Empty bytes give the null chart; damaged bytes the null chart and one Critical entry.
    static DiscussionChart fromByteArray(const QByteArray &bytes);
    // On damaged bytes: one Critical entry, false, and the map left as it was.
    static bool fromByteArray(const QByteArray &bytes, DiscussionChart::ChildTextMessageIds *childTextMessageIds);
    static bool fromByteArray(const QByteArray &bytes,
                              DiscussionChart::TextMessageCreatedUtcMillis *textMessageCreatedUtcMillis);

    static QByteArray toByteArray(const DiscussionChart &chart);
    static QByteArray toByteArray(const DiscussionChart::ChildTextMessageIds &childTextMessageIds);
    static QByteArray toByteArray(const DiscussionChart::TextMessageCreatedUtcMillis &textMessageCreatedUtcMillis);
};
