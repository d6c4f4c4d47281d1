/*
 * Measures the protocol's message layer: writing, reading and cloning one typical message, finding
 * a message class by its type, and refusing a compressed payload that lies about its size. The
 * message benchmarks share TypicalEvent and a registry that holds it alone; the lookup benchmarks
 * use a second registry, filled from the type table, and compare it with a switch generated from
 * the same table. Each registry is built on first use, which the benchmarks do ahead of their
 * timed loops.
 */
#include "core/MessageClassRegistry.h"
#include "core/NetworkMessage.h"
#include "impl/ArgsDataCompressor.h"
#include "impl/NetworkMessageReader.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>

using namespace client_server_protocol;

namespace {

// A message of twenty items of the usual kinds, about the size of a text-message event.
class TypicalEvent final : public NetworkMessage
{
public:
    TypicalEvent() : NetworkMessage(NetworkMessageType::TextMessageCreatedEvent, true) {}
    // The default constructor makes a null message; fromArgs() and sample() pass false here to get
    // one that carries values.
    explicit TypicalEvent(bool isNull) : NetworkMessage(NetworkMessageType::TextMessageCreatedEvent, isNull) {}

    // Items carry no names, so they must be read in exactly the order and with the types that
    // toArgs() writes. A new field goes into both at the same place.
    static TypicalEvent fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        TypicalEvent event(false);
        for (qint64 &id : event.m_ids)
            id = it.readInt64();
        for (qint32 &number : event.m_numbers)
            number = it.readInt32();
        for (bool &flag : event.m_flags)
            flag = it.readBool();
        for (QString &text : event.m_texts)
            text = it.readString();
        for (QByteArray &bytes : event.m_blobs)
            bytes = it.readByteArray();
        event.m_priority = it.readInt8();
        event.m_type = it.readInt16();
        event.m_modified = it.readInt64();
        // One check after the last read stands for all of them; on an error the half-filled event
        // is dropped and a null one returned.
        if (it.hasError())
            return TypicalEvent();
        return event;
    }

    // Writes 4 + 3 + 2 + 6 + 2 array items and three single ones, twenty in all, in the order
    // fromArgs() expects.
    ArgList toArgs() const override
    {
        ArgList args;
        for (qint64 id : m_ids)
            args.addInt64(id);
        for (qint32 number : m_numbers)
            args.addInt32(number);
        for (bool flag : m_flags)
            args.addBool(flag);
        for (const QString &text : m_texts)
            args.addString(text);
        for (const QByteArray &bytes : m_blobs)
            args.addByteArray(bytes);
        args.addInt8(m_priority);
        args.addInt16(m_type);
        args.addInt64(m_modified);
        return args;
    }

    QString toString() const override { return QStringLiteral("TypicalEvent"); }

    static TypicalEvent sample()
    {
        TypicalEvent event(false);
        event.m_ids = {1001, 2002, 3003, 4004};
        event.m_numbers = {1, 2, 3};
        event.m_flags = {true, false};
        // One text is a null QString, so the sample also covers a string without content.
        event.m_texts = {QStringLiteral("Weekly planning"), QStringLiteral("See the attached agenda, please."),
                         QStringLiteral("alice"), QStringLiteral("room-7"), QString(), QStringLiteral("en")};
        event.m_blobs = {QByteArray(16, 'k'), QByteArray(20, 's')};
        event.m_priority = 2;
        event.m_type = 5;
        event.m_modified = 1700000000000;
        return event;
    }

private:
    // The braces zero the plain numbers, which std::array would otherwise leave undefined in a
    // null event; the strings and byte arrays below start out null by themselves.
    std::array<qint64, 4> m_ids{};
    std::array<qint32, 3> m_numbers{};
    std::array<bool, 2> m_flags{};
    std::array<QString, 6> m_texts;
    std::array<QByteArray, 2> m_blobs;
    qint8 m_priority = 0;
    qint16 m_type = 0;
    qint64 m_modified = 0;
};

const MessageClassRegistry &benchmarkRegistry()
{
    // Filled inside a lambda so that the registry can be const afterwards; as a local static it is
    // built once, on the first call.
    static const MessageClassRegistry registry = [] {
        MessageClassRegistry classes;
        classes.add<TypicalEvent>();
        return classes;
    }();
    return registry;
}

void BM_WriteTypicalMessage(benchmark::State &state)
{
    const TypicalEvent event = TypicalEvent::sample();
    // Every run writes the same event, so the size left from the last one holds for all; the
    // counter shows it beside the time.
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray written = event.toByteArray(true);
        bytes = written.size();
        benchmark::DoNotOptimize(written.constData());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["message_bytes"] = double(bytes);
}
BENCHMARK(BM_WriteTypicalMessage);

void BM_ReadTypicalMessage(benchmark::State &state)
{
    const QByteArray bytes = TypicalEvent::sample().toByteArray(true);
    const MessageClassRegistry &registry = benchmarkRegistry();
    for (auto _ : state) {
        // The caller owns the message that read() returns. It is deleted at the end of each turn,
        // so the time covers its destruction as well.
        std::unique_ptr<NetworkMessage> message(client_server_protocol_impl::NetworkMessageReader::read(bytes, registry));
        benchmark::DoNotOptimize(message.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadTypicalMessage);

void BM_CloneTypicalMessage(benchmark::State &state)
{
    const TypicalEvent event = TypicalEvent::sample();
    // Looked up once before the loop, so that only the copy and its deletion are timed.
    const MessageClass *messageClass = benchmarkRegistry().find(event.type());
    for (auto _ : state) {
        std::unique_ptr<NetworkMessage> copy(messageClass->copy(event));
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CloneTypicalMessage);

// What a hand-written dispatch would cost: one switch case per type of the table.
int switchLookup(qint16 value)
{
    switch (value) {
// The list header expands this macro once per table entry. __LINE__ is then the entry's line in
// that header, so entries on lines of their own return different values and the compiler cannot
// fold the cases into one.
#define NETWORK_MESSAGE_TYPE(number, typeName) \
    case number: \
        return __LINE__;
#include "core/NetworkMessageTypeList.h"
#undef NETWORK_MESSAGE_TYPE
    default:
        return -1;
    }
}

// A class for every type of the table, so that every lookup finds its entry as with the whole protocol.
template<NetworkMessageType::Value TypeValue>
class EveryTypeMessage final : public NetworkMessage
{
public:
    // The type is a template argument, so each table entry gets a distinct class that reports its
    // own type. The bodies are stubs, as the lookup benchmark only calls find().
    EveryTypeMessage() : NetworkMessage(TypeValue, true) {}
    static EveryTypeMessage fromArgs(const ArgList &) { return EveryTypeMessage(); }
    ArgList toArgs() const override { return ArgList(); }
    QString toString() const override { return QString(); }
};

const MessageClassRegistry &everyTypeRegistry()
{
    static const MessageClassRegistry registry = [] {
        MessageClassRegistry classes;
// Expanded once per table entry like the switch above, but with two values left out: Unknown and
// the mark for compressed arguments get no class.
#define NETWORK_MESSAGE_TYPE(number, typeName) \
    if constexpr (NetworkMessageType::typeName != NetworkMessageType::Unknown \
                  && NetworkMessageType::typeName != NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) \
        classes.add<EveryTypeMessage<NetworkMessageType::typeName>>();
#include "core/NetworkMessageTypeList.h"
#undef NETWORK_MESSAGE_TYPE
        return classes;
    }();
    return registry;
}

void BM_RegistryLookup(benchmark::State &state)
{
    // One iteration goes through the whole list, so the time per iteration is that of all types
    // together; the item count below turns it into a rate of single lookups, comparable with
    // BM_SwitchLookup.
    const QList<NetworkMessageType> &types = NetworkMessageType::allValues();
    const MessageClassRegistry &registry = everyTypeRegistry();
    for (auto _ : state) {
        for (const NetworkMessageType type : types)
            benchmark::DoNotOptimize(registry.find(type));
    }
    state.SetItemsProcessed(state.iterations() * types.size());
}
BENCHMARK(BM_RegistryLookup);

void BM_SwitchLookup(benchmark::State &state)
{
    const QList<NetworkMessageType> &types = NetworkMessageType::allValues();
    for (auto _ : state) {
        // Takes the same types in the same order as BM_RegistryLookup, so the two rates differ by
        // the lookup alone.
        for (const NetworkMessageType type : types)
            benchmark::DoNotOptimize(switchLookup(type.value()));
    }
    state.SetItemsProcessed(state.iterations() * types.size());
}
BENCHMARK(BM_SwitchLookup);

// A payload that declares 100 bytes and inflates to 64 MiB of zeros.
void BM_RefuseCompressionBomb(benchmark::State &state)
{
    QByteArray bomb = qCompress(QByteArray(64 << 20, '\0'), 9);
    // qCompress puts the uncompressed length in front of the zlib data as four big-endian bytes.
    // Overwriting them makes the payload claim 100 bytes while its data still inflates to
    // 67108864.
    qToBigEndian<quint32>(100, bomb.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(client_server_protocol_impl::ArgsDataCompressor::uncompress(bomb).size());
    state.SetItemsProcessed(state.iterations());
    // The compressed size, to set against the 64 MiB it stands for.
    state.counters["bomb_bytes"] = double(bomb.size());
}
BENCHMARK(BM_RefuseCompressionBomb);

} // namespace

// Written out instead of BENCHMARK_MAIN() because the message handler has to be in place before
// the first benchmark runs. It drops Qt messages of every level, so a warning from another
// benchmark here stays unseen too.
int main(int argc, char **argv)
{
    // The bomb refusals log a line each; keep the figures readable.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Takes the library's own flags, such as the filter, out of the arguments, so it must come
    // before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
