#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "serialization/ArgList.h"
#include "services/UserSessionView.h"
#include "svc_video/SvcVideoQualityManager.h"
#include "values/SvcVideoFrame.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

namespace {

SvcVideoFrame svcBenchFrame()
{
    QList<SvcVideoFrame::Layer> layers;
    for (int index = 0; index < 3; ++index)
        layers.append({QSize(320 << index, 180 << index), index, QByteArray(2000 << index, 'x')});
    return SvcVideoFrame(1, false, layers, QSize(1280, 720));
}

client_server_protocol::SvcVideoFrameEventConfirmationCommand svcBenchConfirmation(qint64 eventId,
                                                                                   qint64 clientMillis)
{
    ArgList args;
    args.addInt64(eventId);
    args.addInt64(clientMillis);
    return client_server_protocol::SvcVideoFrameEventConfirmationCommand::fromArgs(args);
}

} // namespace

// Every camera frame passes here once per receiver, and every event comes back as a confirmation; one
// iteration is one frame event created and confirmed, with a second sender's stream present. The receiving
// client's clock runs 10 ms per frame, so the delay statistic is updated on every confirmation.
static void BM_CreateEventAndConfirm(benchmark::State &state)
{
    SvcVideoQualityManager manager;
    const UserSessionView sender(21, QByteArray(32, 'a'), ClientType::Windows, {}, {}, {}, false);
    const UserSessionView otherSender(22, QByteArray(32, 'b'), ClientType::Windows, {}, {}, {}, false);
    const SvcVideoFrame frame = svcBenchFrame();
    client_server_protocol::SvcVideoFrameEvent otherEvent;
    manager.createSvcVideoFrameEvent(otherSender, frame, &otherEvent);
    qint64 clientMillis = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state) {
        client_server_protocol::SvcVideoFrameEvent event;
        manager.createSvcVideoFrameEvent(sender, frame, &event);
        clientMillis += 10;
        manager.onSvcVideoFrameEventConfirmation(svcBenchConfirmation(event.svcVideoFrameEventId(), clientMillis));
        benchmark::DoNotOptimize(event);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateEventAndConfirm);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
