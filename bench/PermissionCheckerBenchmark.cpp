// The speed goals of the permission checker, on a warm engine over a database in a temporary folder:
// - a CreateTextMessageRequest checked at most 3 times the room-permission resolution alone, the watcher's
//   construction and its engine-event connection included;
// - an AddUserToPublicRoomsRequest of 200 rooms and an AttachmentsRequest of 2000 ids at most 2.2 times the
//   same requests with half the list.
#include "BenchMain.h"
#include "EngineBench.h"
#include "PermissionWatcher.h"
#include "SharedBench.h"
#include "attachments/Attachment.h"
#include "dao/AttachmentDao.h"
#include "dao/TextMessageDao.h"
#include "impl/PermissionChecker.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "text_messages/TextMessage.h"

#include <benchmark/benchmark.h>

#include <memory>

using client_server_protocol::AddUserToPublicRoomsRequest;
using client_server_protocol::AttachmentsRequest;
using client_server_protocol::CreateTextMessageRequest;
using network_message_processor_impl::PermissionChecker;

namespace {

// User ids and room ids are separate number spaces, so user 1 and room 1 do not clash, but the
// extra rooms must start above kRoomId. kExtraRooms and kAttachments size both the data and the
// largest benchmark arguments; the names looked up in main spell the resulting sizes out as 100,
// 200, 1000 and 2000 and must change with them.
constexpr qint64 kAdministratorId = 1;
constexpr qint64 kMemberId = 2;
constexpr qint64 kNewcomerId = 3;
constexpr qint64 kRoomId = 1;
constexpr qint64 kFirstExtraRoomId = 100;
constexpr qint64 kExtraRooms = 200;
constexpr qint64 kAttachments = 2000;

// A member of room 1, a newcomer in no room and an administrator of rooms 100 to 299 who adds him to them; 2000
// messages of the member in room 1, each with an attachment.
class CheckerBench : public EngineBench
{
public:
    // Writes the rows first and calls startEngine last, so that the engine starts over the
    // finished data.
    CheckerBench()
        : EngineBench("permission-checker")
    {
        // Written out in full because the flag after the status is true for this user, while
        // addUser is given nothing but an id.
        storage().userDao()->insertUser(User(kAdministratorId, QStringLiteral("admin"), QStringLiteral("x"),
                                             UserStatus::Active, true, UserProperties(), 1, 2));
        addUser(kMemberId);
        addUser(kNewcomerId);
        addRoom(kRoomId);
        addMember(kMemberId, kRoomId);
        // Covers rooms 100 to 299, the longest list BM_CheckAddUserToPublicRooms asks for. The
        // newcomer is left out of them, so each room in the request is one he can still be added
        // to.
        for (qint64 roomId = kFirstExtraRoomId; roomId < kFirstExtraRoomId + kExtraRooms; ++roomId) {
            addRoom(roomId);
            addMember(kAdministratorId, roomId);
        }
        // Message and attachment share a number: attachment 7 hangs on message 7. The ids run from
        // 1 without gaps, so a benchmark can name the first n attachments by counting.
        for (qint64 id = 1; id <= kAttachments; ++id) {
            storage().textMessageDao()->insertTextMessage(
                TextMessage(id, kMemberId, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("text"), TextMessageProperties(), id, id));
            storage().attachmentDao()->insertAttachment(
                Attachment(id, id, kRoomId, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("f"),
                           3, QByteArray(), AttachmentProperties(), id, id));
        }
        startEngine();
    }
};

SharedBench<CheckerBench> sharedBench;

CheckerBench &bench()
{
    return sharedBench.get();
}

// Decides once before the timing and requires a grant, since a refusal could end early and give a
// time for less work. After SkipWithError the loop below runs no iteration, so a refused request
// yields an error instead of a figure.
void check(benchmark::State &state, qint64 userId, const client_server_protocol::NetworkMessage &message)
{
    Engine *const engine = &bench().engine();
    // The first decision warms the engine's caches.
    if (!PermissionChecker(userId, engine).checkPermission(message).isGranted())
        state.SkipWithError("the request is not granted");
    // A new checker is made in each iteration, so its construction and destruction are timed; the
    // message was built by the caller and is not.
    for (auto _ : state)
        benchmark::DoNotOptimize(PermissionChecker(userId, engine).checkPermission(message));
}

void BM_CheckCreateTextMessage(benchmark::State &state)
{
    check(state, kMemberId,
          CreateTextMessageRequest(1, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                   QStringLiteral("Hello, room!"), TextMessageProperties().toByteArray()));
}
// The repetition count becomes part of the reported name, as in "/repeats:5", which main uses to
// find the result.
BENCHMARK(BM_CheckCreateTextMessage)->Repetitions(5);

// The baseline: the member's permissions in the room resolved alone.
void BM_EffectiveRoomPermissions(benchmark::State &state)
{
    Engine *const engine = &bench().engine();
    // Resolved once untimed, so that this baseline starts as warm as the runs of check.
    benchmark::DoNotOptimize(PermissionWatcher::effectiveRoomPermissions(kMemberId, kRoomId, engine));
    for (auto _ : state)
        benchmark::DoNotOptimize(PermissionWatcher::effectiveRoomPermissions(kMemberId, kRoomId, engine));
}
BENCHMARK(BM_EffectiveRoomPermissions)->Repetitions(5);

void BM_CheckAddUserToPublicRooms(benchmark::State &state)
{
    // The list is filled before the timed loop. An argument of 100 gives rooms 100 to 199, one of
    // 200 gives rooms 100 to 299.
    QList<qint64> roomIds;
    for (qint64 roomId = kFirstExtraRoomId; roomId < kFirstExtraRoomId + state.range(0); ++roomId)
        roomIds.append(roomId);
    check(state, kAdministratorId, AddUserToPublicRoomsRequest(1, kNewcomerId, roomIds));
    // Counts rooms, not requests: 10 iterations over 200 rooms are 2000 items, which makes the
    // rates of both sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckAddUserToPublicRooms)->Arg(kExtraRooms / 2)->Arg(kExtraRooms)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

void BM_CheckAttachments(benchmark::State &state)
{
    QList<qint64> attachmentIds;
    // The bound is inclusive, and an argument above kAttachments would name ids that have no row.
    for (qint64 id = 1; id <= state.range(0); ++id)
        attachmentIds.append(id);
    check(state, kMemberId, AttachmentsRequest(1, attachmentIds));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckAttachments)->Arg(kAttachments / 2)->Arg(kAttachments)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.dropDebugLines = true,
         .reporter = &reporter,
         .printFigures =
             [&reporter] {
                 // The numerator's benchmark is named first: 6 µs for the check against 2 µs for
                 // the resolution gives 3.00, just within the goal.
                 reporter.printTimeRatio("CreateTextMessageRequest checked, warm: time / effectiveRoomPermissions",
                                         "BM_CheckCreateTextMessage/repeats:5", "BM_EffectiveRoomPermissions/repeats:5",
                                         "at most 3.00");
                 // Doubling the list at a constant cost per room gives 2.00, so the goal leaves a
                 // tenth for noise; a quadratic check would come near 4.
                 reporter.printTimeRatio("AddUserToPublicRoomsRequest: time of 200 rooms / time of 100",
                                         "BM_CheckAddUserToPublicRooms/200/repeats:5",
                                         "BM_CheckAddUserToPublicRooms/100/repeats:5", "at most 2.20");
                 reporter.printTimeRatio("AttachmentsRequest: time of 2000 ids / time of 1000",
                                         "BM_CheckAttachments/2000/repeats:5", "BM_CheckAttachments/1000/repeats:5",
                                         "at most 2.20");
             },
         .shutdown = [] { sharedBench.reset(); }});
}
