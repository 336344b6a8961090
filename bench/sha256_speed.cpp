// Which SHA-256 the app streams the origin's files through: OpenSSL (the one platform::Sha256
// uses) against libsodium, over pieces of the size a transfer hands over. See README.md.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <string>

#include "platform/Sha256.h"

namespace {

const std::string& Piece() {
    static const std::string piece(256 << 10, 'x');
    return piece;
}

void OpenSsl(benchmark::State& state) {
    platform::Sha256 hash;
    for (auto _ : state) hash.Update(Piece());
    benchmark::DoNotOptimize(hash.Finish());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Piece().size()));
}
BENCHMARK(OpenSsl);

void Libsodium(benchmark::State& state) {
    if (sodium_init() < 0) state.SkipWithError("libsodium cannot start");
    crypto_hash_sha256_state hash;
    crypto_hash_sha256_init(&hash);
    for (auto _ : state)
        crypto_hash_sha256_update(&hash, reinterpret_cast<const unsigned char*>(Piece().data()), Piece().size());
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&hash, out);
    benchmark::DoNotOptimize(out);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Piece().size()));
}
BENCHMARK(Libsodium);

}  // namespace

BENCHMARK_MAIN();
