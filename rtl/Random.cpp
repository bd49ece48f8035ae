/*
 * Seeds, resets, saves and restores the calling thread's generator. Each change of the four state
 * words also sets the draw count, so the two stay in step.
 */
#include "Random.h"

#include <chrono>

namespace tolvane {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

using random_detail::state;

void Randomize() {
    RandSeed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint64_t seed) {
    // SplitMix advances the local seed at each call, so the four words differ; even seed 0 cannot
    // give the all-zero state, which the generator would never leave.
    for (auto& word : state.words) word = SplitMix(seed);
    state.draws = 0;
}

void ResetRandom() {
    for (int i = 0; i < 4; ++i) state.words[i] = random_detail::kInitialState[i];
    state.draws = 0;
}

std::uint64_t RandomDrawCount() { return state.draws; }

TRandomState SaveRandom() { return {{state.words[0], state.words[1], state.words[2], state.words[3]}, state.draws}; }

void RestoreRandom(const TRandomState& saved) {
    for (int i = 0; i < 4; ++i) state.words[i] = saved.words[i];
    state.draws = saved.draws;
}

}  // namespace tolvane
