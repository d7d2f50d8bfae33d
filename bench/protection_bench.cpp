// Sealing and opening a protected message of growing size. The key derivation, the same for every size, is most
// of the time of a short message; the armor's work grows with the message.
#include "protection/Protection.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using hushlattice::protection::SecretBytes;

const SecretBytes& passphrase() {
    static const SecretBytes bytes(std::string_view("correct horse battery staple"));
    return bytes;
}

void sealMessage(benchmark::State& state) {
    const std::string plaintext(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(hushlattice::protection::seal(plaintext, passphrase()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void openMessage(benchmark::State& state) {
    const std::u16string sealed =
        hushlattice::protection::seal(std::string(static_cast<std::size_t>(state.range(0)), 'x'), passphrase());
    for (auto _ : state)
        benchmark::DoNotOptimize(hushlattice::protection::open(sealed, passphrase()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(sealMessage)->RangeMultiplier(64)->Range(16, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(openMessage)->RangeMultiplier(64)->Range(16, 1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
