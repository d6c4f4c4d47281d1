/*
 * Sends two requests through a running server fixture that must both be refused, one answered with
 * the bare refusal and one with a reason after it. The member shares one room with another user
 * and stands outside a second room. A snapshot taken once the data is stored and the client
 * connected is compared after both answers, which shows that the refusals changed nothing.
 */
#include "Engine.h"
#include "PermissionFixtureBuilder.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The checker's refusals as a client sees them through the real server, with nothing stored.
TEST(PermissionCheckerEndToEndTest, ARefusalReachesTheClientWithItsReasonAndChangesNothing)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const qint64 member = fixture.addUser(QStringLiteral("member"));
    const qint64 other = fixture.addUser(QStringLiteral("other"));
    const qint64 room = fixture.addRoom({member, other});
    const qint64 foreignRoom = fixture.addRoom({other});
    PermissionFixtureBuilder data(fixture.engine());
    // Message 500 lies in the foreign room, so it breaks the same-room rule as a parent, although
    // the member may write in the room he addresses.
    data.textMessage(500, other, foreignRoom);
    ProcessingClient client = fixture.connectAs(member);
    const QString before = fixture.snapshot();

    const ProcessingAnswer sessions =
        ProcessingAnswer::of(fixture.request(*client.peer, UserSessionInfosRequest(7, other)));
    EXPECT_EQ(sessions.text, QStringLiteral("Permission denied."));
    const ProcessingAnswer reply = ProcessingAnswer::of(fixture.request(
        *client.peer, CreateTextMessageRequest(8, room, 500, TextMessageType::Regular, TextMarkupType::TextPlain,
                                               QStringLiteral("hi"), QByteArray())));
    EXPECT_EQ(reply.text,
              QStringLiteral("Permission denied: Parent text message must be a top-level message of the same room."));
    EXPECT_EQ(reply.requestId, 8);
    EXPECT_EQ(fixture.snapshot(), before);
    EXPECT_TRUE(fixture.receivesNothingElse(*client.peer));
}

} // namespace
