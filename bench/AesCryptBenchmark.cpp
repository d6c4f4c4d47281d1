/*
 * Measures encryption, decryption and the two in sequence on one 1200-byte datagram with Google
 * Benchmark. Each benchmark makes its cipher object, keys and input before the timed loop, so key
 * generation stays out of the figures. After the loop reportDatagrams turns the iteration count
 * into datagrams and bytes per second.
 */
#include "AesCrypt.h"

#include <benchmark/benchmark.h>

// The UDP path of calls and screen sharing: one AesCrypt per connection, datagrams of about 1200 bytes.
namespace {

// 1200 bytes are exactly 75 AES blocks of 16 bytes, so the plaintext ends on a block boundary with
// padding switched off.
constexpr int kDatagramSize = 1200;

void reportDatagrams(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations());
    // Bytes are counted by plaintext size, so the rates of the three benchmarks compare directly.
    state.SetBytesProcessed(state.iterations() * kDatagramSize);
}

void BM_EncryptDatagram(benchmark::State &state)
{
    AesCrypt crypt;
    crypt.setPaddingEnabled(false);
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray datagram(kDatagramSize, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(crypt.encrypt(datagram, key));
    reportDatagrams(state);
}
BENCHMARK(BM_EncryptDatagram);

void BM_DecryptDatagram(benchmark::State &state)
{
    AesCrypt crypt;
    crypt.setPaddingEnabled(false);
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray encrypted = crypt.encrypt(QByteArray(kDatagramSize, 'x'), key);
    for (auto _ : state)
        benchmark::DoNotOptimize(crypt.decrypt(encrypted, key));
    reportDatagrams(state);
}
BENCHMARK(BM_DecryptDatagram);

// A relay's work per datagram: decrypt with the sender's key, encrypt with the receiver's.
void BM_DecryptAndReencryptDatagram(benchmark::State &state)
{
    AesCrypt crypt;
    crypt.setPaddingEnabled(false);
    const QByteArray senderKey = AesCrypt::generateKey();
    const QByteArray receiverKey = AesCrypt::generateKey();
    const QByteArray encrypted = crypt.encrypt(QByteArray(kDatagramSize, 'x'), senderKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(crypt.encrypt(crypt.decrypt(encrypted, senderKey), receiverKey));
    reportDatagrams(state);
}
BENCHMARK(BM_DecryptAndReencryptDatagram);

} // namespace

BENCHMARK_MAIN();
