/*
 * Registers sample answers carrying charts, history pages, thumbnails and room history. Two local
 * helpers assemble the nested chart and page data, and the factories call them when a sample is
 * requested, so each message gets freshly built content.
 */
#include "messages/charts/TextMessagePagesResponse.h"
#include "messages/charts/TextMessagesInRoomResponse.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "messages/charts/UsersToRoomsChartResponse.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The relations join ids 3 and 12 from the first list to id 7 from the second, so no relation
// points outside the chart.
UsersToRoomsChart sampleChart()
{
    return UsersToRoomsChart(12, {{3, 1000}, {12, 2000}}, {{7, 3000}},
                             {UserToRoomRelation(3, 7, UserToRoomRelationProperties()),
                              UserToRoomRelation(12, 7, UserToRoomRelationProperties())});
}

// The two pages cover 1 to 20 and 21 to 25 without gap or overlap, and different fill bytes keep
// them apart.
EntityPageList samplePages()
{
    EntityPageList pages;
    pages.append(EntityPage(1, 20, QByteArray(20, '\x11')));
    pages.append(EntityPage(21, 25, QByteArray(20, '\x22')));
    return pages;
}

// The thumbnails mix a 900-byte picture, a short one and an empty one under a negative user id.
const MessageSamples::Family chartPageSamples({
    {"UsersToRoomsChartResponse", [] { return new UsersToRoomsChartResponse(2, sampleChart()); }},
    {"UsersToRoomsChartResponseUnchanged", [] { return new UsersToRoomsChartResponse(3, UsersToRoomsChart()); }},
    {"TextMessagePagesResponse", [] { return new TextMessagePagesResponse(4, 77, samplePages()); }},
    {"TextMessagePagesResponseOfEmptyRoom", [] { return new TextMessagePagesResponse(5, 78, EntityPageList()); }},
    {"UserThumbnailsResponse",
     [] { return new UserThumbnailsResponse(8, {{12, QByteArray(900, '\xd8')}, {3, "jpeg"}, {-4, QByteArray()}}); }},
    {"UserThumbnailsResponseEmpty", [] { return new UserThumbnailsResponse(9, {}); }},
    {"TextMessagesInRoomResponse",
     [] {
         return new TextMessagesInRoomResponse(
             10, 41, TextMessageSet({entity_samples::textMessage(30), entity_samples::textMessage(31)}),
             AttachmentSet({entity_samples::attachment(7)}));
     }},
});

} // namespace
