#include "BenchMain.h"
#include "EngineBench.h"
#include "RoomEngine.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/TextMessageDao.h"
#include "text_messages/TextMessage.h"

#include <benchmark/benchmark.h>

#include <limits>

// The room cascades over a room of n messages: every fifth one top-level with a discussion of the four after it,
// every second one with an attachment, every tenth attachment with an upload task. Time for 2n against n shows
// whether a cascade is linear.

namespace {

constexpr qint64 kRoomId = 1;
constexpr qint64 kRepliesPerDiscussion = 4;

// A fresh database with two members of one room, its messages, attachments and tasks, then the cache and the
// engine over it; the whole run is one turn.
class BenchRoom : public EngineBench
{
public:
    explicit BenchRoom(qint64 messageCount)
        : EngineBench("room")
    {
        addUsers(2);
        addRoom(kRoomId);
        addMember(1, kRoomId);
        addMember(2, kRoomId);
        qint64 parentId = 0;
        for (qint64 id = 1; id <= messageCount; ++id) {
            const bool isTopLevel = (id - 1) % (kRepliesPerDiscussion + 1) == 0;
            if (isTopLevel)
                parentId = id;
            storage().textMessageDao()->insertTextMessage(
                TextMessage(id, 1 + id % 2, kRoomId, isTopLevel ? 0 : parentId, TextMessageType::Regular,
                            TextMarkupType::TextPlain, QStringLiteral("text"), TextMessageProperties(), id, id));
            if (id % 2 == 0) {
                storage().attachmentDao()->insertAttachment(
                    Attachment(id, id, kRoomId, AttachmentState::ReadyForDownloadFromServerToClient,
                               QStringLiteral("f"), 3, QByteArray(), AttachmentProperties(), id, id));
            }
            if (id % 20 == 0) {
                storage().attachmentUploadTaskDao()->insertAttachmentUploadTask(
                    AttachmentUploadTask(id, QStringLiteral("/u"), AttachmentUploadTaskState::Active));
            }
        }
        startEngine();
    }

    RoomEngine *rooms() { return engine().roomEngine(); }
};

template <typename Operation>
void measureOnFreshRoom(benchmark::State &state, Operation operation)
{
    const qint64 count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<BenchRoom>(count);
        state.ResumeTiming();
        operation(room->rooms());
        state.PauseTiming();
        room.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ClearChatHistory(benchmark::State &state)
{
    measureOnFreshRoom(state, [](RoomEngine *rooms) {
        rooms->clearChatHistory(kRoomId, TimeRange(0, std::numeric_limits<qint64>::max()));
    });
}
BENCHMARK(BM_ClearChatHistory)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteRoom(benchmark::State &state)
{
    measureOnFreshRoom(state, [](RoomEngine *rooms) { rooms->deleteRoom(kRoomId); });
}
BENCHMARK(BM_DeleteRoom)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv, {.dropDebugLines = true, .reporter = &reporter, .printFigures = [&reporter] {
        reporter.printGrowth("clearChatHistory of the whole room", "BM_ClearChatHistory", "at most 2.20");
        reporter.printGrowth("deleteRoom", "BM_DeleteRoom", "linear");
    }});
}
