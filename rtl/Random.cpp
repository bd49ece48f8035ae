#include "Random.h"

#include <chrono>

namespace tolvane {
namespace {

// xoshiro256** with a fixed initial state: fast, well distributed, and small
// enough to keep whole in four words.
constexpr std::uint64_t kInitialState[4] = {
    0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

// One generator per thread, each starting from the fixed initial state: the
// program's main thread draws exactly as if it were the only one, and runs
// spread over worker threads (tolvane-ga --jobs) each draw from their own.
thread_local std::uint64_t state[4] = {kInitialState[0], kInitialState[1], kInitialState[2], kInitialState[3]};
thread_local std::uint64_t draws = 0;

inline std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t Next() {
    ++draws;
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

double Random() {
    // 53 random bits scaled into [0, 1).
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

std::int32_t RandomInt(std::int32_t n) {
    if (n <= 0) {
        Next();  // the draw is still made, as for any other range
        return 0;
    }
    // Multiply-shift: the high 32 bits of a 32x32 product are uniform enough
    // for ranges this small and never exceed n-1.
    const std::uint64_t r = Next() >> 32;
    return static_cast<std::int32_t>((r * static_cast<std::uint64_t>(n)) >> 32);
}

void Randomize() {
    RandSeed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint64_t seed) {
    for (auto& word : state) word = SplitMix(seed);
    draws = 0;
}

void ResetRandom() {
    for (int i = 0; i < 4; ++i) state[i] = kInitialState[i];
    draws = 0;
}

std::uint64_t RandomDrawCount() { return draws; }

TRandomState SaveRandom() { return {{state[0], state[1], state[2], state[3]}, draws}; }

void RestoreRandom(const TRandomState& saved) {
    for (int i = 0; i < 4; ++i) state[i] = saved.words[i];
    draws = saved.draws;
}

}  // namespace tolvane
