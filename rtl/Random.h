// The program's random generator.  It starts from the same fixed state
// at every start of the program, so runs with equal inputs repeat; only an
// explicit Randomize() seeds it from the clock.  Each thread has a generator
// of its own, starting from that same state; every function here works on
// the calling thread's.
#pragma once

#include <cstdint>

namespace tolvane {

// Uniform real r with 0 <= r < 1.
double Random();

// Uniform integer in 0 .. n-1; 0 when n is 0 (or negative).
std::int32_t RandomInt(std::int32_t n);

// Seeds the generator from the clock.
void Randomize();

// Seeds the generator from a number: equal seeds give equal sequences.
void RandSeed(std::uint64_t seed);

// Puts the generator back into its initial state (the state at program start).
void ResetRandom();

// The generator's whole state, to draw numbers that leave no trace on the
// sequence (a view that evaluates a formula drawing random numbers).
struct TRandomState {
    std::uint64_t words[4];
    std::uint64_t draws;
};
TRandomState SaveRandom();
void RestoreRandom(const TRandomState& saved);

// Number of draws (of either kind) since the generator was last reset or
// reseeded; lets tests see exactly how many numbers an operation consumed.
std::uint64_t RandomDrawCount();

}  // namespace tolvane
