/*
 * Sets, fetches, checksums and thumbnails user pictures by sending the protocol requests as
 * different users of the scenario and comparing the answers. The fixture's helpers number the
 * requests and unpack the responses into plain values, so that a test reads as a sequence of
 * steps. Where an expected value depends on what was stored, such as the modification time or the
 * thumbnail size, the test reads it from the engine after setting the picture. The response budget
 * is shared static state, so the test that lowers it puts the default back.
 */
#include "AttachmentScenario.h"

#include "Engine.h"
#include "LogCapture.h"
#include "RowName.h"
#include "UserPictureEngine.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "messages/sync/UserPictureRequest.h"
#include "messages/sync/UserPicturesChecksumRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_search/UserPictureResponse.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"

#include <QBuffer>
#include <QImage>

using namespace client_server_protocol;
using network_message_processor_impl::ResponseByteBudget;

namespace {

// The fill matters: a new QImage has uninitialised pixels, and without it the encoded bytes could
// differ from run to run.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The users of the scenario, who share rooms as it says; pictures go through the requests themselves.
class UserPicturesTest : public AttachmentScenario
{
protected:
    // Gives the error text of the answer, which the tests compare with an empty QString for
    // success. Sender and picture owner are separate arguments so that a test can try to change
    // somebody else's picture.
    QString setPicture(qint64 senderUserId, qint64 pictureUserId, const QByteArray &data)
    {
        return errorTextOf(senderUserId, SetUserPictureRequest(m_nextRequestId++, pictureUserId, data,
                                                               UserPictureProperties()));
    }

    // Asks as kMember, so the owner's picture is seen through another user's eyes. The pointer has
    // to be checked before use.
    std::unique_ptr<UserPictureResponse> picture(qint64 pictureUserId, qint64 clientUtcMillis)
    {
        return ask<UserPictureResponse>(kMember,
                                        UserPictureRequest(m_nextRequestId++, pictureUserId, clientUtcMillis));
    }

    // First is the checksum over all users' pictures, second the one limited to users who share a
    // room with the sender. A missing answer gives two empty arrays.
    std::pair<QByteArray, QByteArray> checksums(qint64 senderUserId)
    {
        const auto response =
            ask<UserPicturesChecksumResponse>(senderUserId, UserPicturesChecksumRequest(m_nextRequestId++));
        return response ? std::pair(response->allUserPicturesChecksum(), response->byMutualRoomsUserPicturesChecksum())
                        : std::pair(QByteArray(), QByteArray());
    }

    // A missing answer becomes an entry under -1, an id the tests do not expect, so it cannot be
    // mistaken for an empty map or an empty thumbnail.
    QMap<qint64, QByteArray> thumbnails(const QList<qint64> &userIds)
    {
        const auto response = ask<UserThumbnailsResponse>(kMember, UserThumbnailsRequest(m_nextRequestId++, userIds));
        return response ? response->userThumbnails() : QMap<qint64, QByteArray>{{-1, "no answer"}};
    }
};

TEST_F(UserPicturesTest, PictureIsSentOnlyForAnotherTime)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto none = picture(kOwner, 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status(), UserPictureResponse::StatusNotFound);
    EXPECT_EQ(none->userId(), kOwner);

    ASSERT_EQ(setPicture(kOwner, kOwner, QByteArrayLiteral("picture bytes")), QString());
    // The set request carries no time, so the stored one is read back from the engine. It must be
    // above 0, or the rows below that send 0 and -1 would not be sure to differ from it.
    const qint64 stored = engine().userPictureEngine()->userPictureLastModifiedUtcMillisByUserId(kOwner);
    ASSERT_GT(stored, 0);
    // The stored time; any other, a newer one too, sends the picture again.
    const struct
    {
        qint64 clientUtcMillis;
        UserPictureResponse::Status expected;
    } rows[] = {{stored, UserPictureResponse::StatusNotModified},
                {0, UserPictureResponse::CreatedOrUpdated},
                {stored + 1, UserPictureResponse::CreatedOrUpdated},
                {-1, UserPictureResponse::CreatedOrUpdated}};
    for (const auto &row : rows) {
        const auto response = picture(kOwner, row.clientUtcMillis);
        ASSERT_TRUE(response) << row.clientUtcMillis;
        EXPECT_EQ(response->status(), row.expected) << row.clientUtcMillis;
        // Picture data comes exactly with CreatedOrUpdated; a client that is told NotModified gets
        // a null picture and keeps its own.
        EXPECT_EQ(response->userPicture().isNull(), row.expected != UserPictureResponse::CreatedOrUpdated)
            << row.clientUtcMillis;
        if (row.expected == UserPictureResponse::CreatedOrUpdated) {
            EXPECT_EQ(response->userPicture().imageData(), QByteArrayLiteral("picture bytes"));
        }
    }

    // Empty data removes it, and its thumbnail with it.
    ASSERT_EQ(setPicture(kOwner, kOwner, QByteArray()), QString());
    // The client still sends the time that matched before the removal; the answer must now be
    // NotFound and not NotModified.
    const auto removed = picture(kOwner, stored);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->status(), UserPictureResponse::StatusNotFound);
    // The user id is still answered, with an empty value instead of a missing key.
    EXPECT_EQ(thumbnails({kOwner}), (QMap<qint64, QByteArray>{{kOwner, QByteArray()}}));
}

TEST_F(UserPicturesTest, ChecksumsChangeForAllAndForSendersWhoShareARoom)
{
    ASSERT_TRUE(m_fixture.isValid());
    const auto ownerBefore = checksums(kOwner);
    const auto memberBefore = checksums(kMember);
    const auto strangerBefore = checksums(kStranger);

    // The owner shares a room with the member but not with the stranger. Both therefore see the
    // first checksum change, while the second changes for the member and stays as it was for the
    // stranger.
    ASSERT_EQ(setPicture(kOwner, kOwner, pngOf(8, 8)), QString());
    const auto memberAfter = checksums(kMember);
    const auto strangerAfter = checksums(kStranger);
    EXPECT_NE(memberAfter.first, memberBefore.first);
    EXPECT_NE(memberAfter.second, memberBefore.second);
    EXPECT_NE(strangerAfter.first, strangerBefore.first);
    EXPECT_EQ(strangerAfter.second, strangerBefore.second);
    // The checksum over all pictures does not depend on who asks: owner and member get the same
    // value, which is also what the engine computes for the three scenario users.
    EXPECT_EQ(checksums(kOwner).first, memberAfter.first);
    EXPECT_NE(ownerBefore.first, memberAfter.first);
    EXPECT_EQ(memberAfter.first,
              engine().userPictureEngine()->usersPicturesChecksumByUsersIds(FlatSet<qint64>({kOwner, kMember, kStranger})));
}

TEST_F(UserPicturesTest, ThumbnailsAreSmallJpegsOrEmpty)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The source is deliberately not square, 200 by 100, while the thumbnail is expected to be 64
    // by 64.
    ASSERT_EQ(setPicture(kOwner, kOwner, pngOf(200, 100)), QString());
    // Bytes that do not decode as an image are accepted as a picture; they just lead to an empty
    // thumbnail.
    ASSERT_EQ(setPicture(kMember, kMember, QByteArrayLiteral("no image at all")), QString());

    // The owner is asked for twice and 999 is no user. The map holds one entry per id in ascending
    // order, so the expected key list also relies on kOwner < kMember < kStranger < 999.
    const QMap<qint64, QByteArray> answered = thumbnails({kOwner, kMember, kStranger, kOwner, 999});
    EXPECT_EQ(answered.keys(), (QList<qint64>{kOwner, kMember, kStranger, 999}));
    QImage thumbnail;
    ASSERT_TRUE(thumbnail.loadFromData(answered.value(kOwner), "JPEG"));
    EXPECT_EQ(thumbnail.size(), QSize(64, 64));
    EXPECT_TRUE(answered.value(kMember).isEmpty());
    EXPECT_TRUE(answered.value(kStranger).isEmpty());
    EXPECT_TRUE(answered.value(999).isEmpty());
}

TEST_F(UserPicturesTest, ThumbnailEntriesStopAtTheResponseBudget)
{
    ASSERT_TRUE(m_fixture.isValid());
    ASSERT_EQ(setPicture(kOwner, kOwner, pngOf(200, 100)), QString());
    // The encoded size is known only once the picture is set, so the budget is derived from the
    // engine's own thumbnail.
    const qint64 thumbnailSize = engine().userPictureEngine()->userPictureThumbnail(kOwner).size();
    // Room for the owner's entry and one empty one.
    ResponseByteBudget::setBytes(thumbnailSize + 16);
    LogCapture log;
    const QMap<qint64, QByteArray> answered = thumbnails({kOwner, kMember, kStranger});
    // Restored before the checks, because the static budget would otherwise stay small for the
    // tests that follow.
    ResponseByteBudget::setBytes(client_server_protocol::ListByteBudget::Default);
    // The stranger is left out entirely, unlike the member, who has no picture but still gets an
    // empty entry.
    EXPECT_EQ(answered.keys(), (QList<qint64>{kOwner, kMember}));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("UserThumbnails stopped at the response budget: 2 of 3 user ids answered")));
}

TEST_F(UserPicturesTest, PictureOfAnUnknownUserOrOfAnotherIsRefused)
{
    ASSERT_TRUE(m_fixture.isValid());
    const Baseline before = baseline();
    // The two refusals differ: an existing user's picture gives the plain text, an unknown id adds
    // the reason.
    EXPECT_EQ(setPicture(kMember, kOwner, QByteArrayLiteral("x")), QStringLiteral("Permission denied."));
    EXPECT_EQ(setPicture(kMember, 999, QByteArrayLiteral("x")),
              QStringLiteral("Permission denied: User not found by userId=999."));
    expectUnchanged(before, "refused");
    // The handler itself, reached without the checker, answers the engine's text.
    const std::unique_ptr<Response> response =
        runHandler(kOwner, SetUserPictureRequest(9, 999, QByteArrayLiteral("x"), UserPictureProperties()));
    ASSERT_TRUE(response);
    // The text lacks the "Permission denied: " prefix of the same case above, which tells the two
    // layers apart.
    EXPECT_EQ(response->error().errorText(), QStringLiteral("User not found by userId=999."));
}

} // namespace
