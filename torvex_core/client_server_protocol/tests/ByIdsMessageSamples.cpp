/*
 * Supplies named samples of the responses that return rooms or users by id, with and without
 * content.
 */
#include "messages/by_ids/RoomsByRoomIdsResponse.h"
#include "messages/by_ids/UsersByUserIdsResponse.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;
using namespace entity_samples;

namespace {

// The entities are listed out of id order, rooms 7 then 2 and users 9 then 3, so the samples also
// exercise the ordering of the sets. The empty samples are valid answers, not null messages.
const MessageSamples::Family byIdsSamples({
    {"RoomsByRoomIdsResponse",
     [] {
         return new RoomsByRoomIdsResponse(
             4, RoomSet({room(7), room(2, QStringLiteral("Random"))}),
             UserToRoomRelationSet({UserToRoomRelation(3, 7, UserToRoomRelationProperties()),
                                    UserToRoomRelation(1, 2, UserToRoomRelationProperties())}));
     }},
    {"RoomsByRoomIdsResponseEmpty", [] { return new RoomsByRoomIdsResponse(5, RoomSet(), UserToRoomRelationSet()); }},
    {"UsersByUserIdsResponse", [] { return new UsersByUserIdsResponse(6, UserSet({user(9), user(3, "bob")})); }},
    {"UsersByUserIdsResponseEmpty", [] { return new UsersByUserIdsResponse(7, UserSet()); }},
});

} // namespace
