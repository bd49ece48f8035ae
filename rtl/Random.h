// The program's random generator.  It starts from the same fixed state
// at every start of the program, so runs with equal inputs repeat; only an
// explicit Randomize() seeds it from the clock.  Each thread has a generator
// of its own, starting from that same state; every function here works on
// the calling thread's.
#pragma once

#include <cstdint>

namespace tolvane {

// Uniform real r with 0 <= r < 1.
inline double Random();

// Uniform integer in 0 .. n-1; 0 when n is 0 (or negative).
inline std::int32_t RandomInt(std::int32_t n);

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

namespace random_detail {

// xoshiro256** with a fixed initial state: fast, well distributed, and small
// enough to keep whole in four words.
constexpr std::uint64_t kInitialState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                            0x2545F4914F6CDD1Dull};

// The calling thread's generator, each starting from the fixed initial
// state: the program's main thread draws exactly as if it were the only
// one, and runs spread over worker threads each draw from their own.
// Defined here, with a constant initial value, so that a draw is a few
// instructions in the caller: no call, no check that the variable is set up.
struct TState {
    std::uint64_t words[4];
    std::uint64_t draws;
};
inline thread_local TState state = {{kInitialState[0], kInitialState[1], kInitialState[2], kInitialState[3]}, 0};

inline std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

inline std::uint64_t Next(TState& s) {
    ++s.draws;
    const std::uint64_t result = Rotl(s.words[1] * 5, 7) * 9;
    const std::uint64_t t = s.words[1] << 17;
    s.words[2] ^= s.words[0];
    s.words[3] ^= s.words[1];
    s.words[1] ^= s.words[2];
    s.words[0] ^= s.words[3];
    s.words[2] ^= t;
    s.words[3] = Rotl(s.words[3], 45);
    return result;
}

// 53 random bits scaled into [0, 1).
inline double ToUnit(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

// The draw is made for every range, also an empty one.  Multiply-shift:
// the high 32 bits of a 32x32 product are uniform enough for ranges this
// small and never exceed n-1.
inline std::int32_t ToRange(std::uint64_t bits, std::int32_t n) {
    if (n <= 0) return 0;
    return static_cast<std::int32_t>(((bits >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace random_detail

inline double Random() { return random_detail::ToUnit(random_detail::Next(random_detail::state)); }

inline std::int32_t RandomInt(std::int32_t n) {
    return random_detail::ToRange(random_detail::Next(random_detail::state), n);
}

// Whether a draw of Random() is at most p, told from the draw's 53 bits
// as an integer: Random() is those bits times 2^-53, exactly, so it is at
// most p when they are at most p * 2^53 (exact too), rounded down.  The
// same answer as the comparison of doubles, for every p (below 0 or NaN:
// never; 1 or more: always), at the cost of an integer comparison.
class TAtMost {
public:
    explicit TAtMost(double p) {
        const double t = p * 0x1p53;
        if (!(t >= 0)) {
            limit_ = -1;
        } else if (t >= 0x1p53) {
            limit_ = std::int64_t{1} << 53;
        } else {
            limit_ = static_cast<std::int64_t>(t);
        }
    }
    bool Of(std::uint64_t bits53) const { return static_cast<std::int64_t>(bits53) <= limit_; }

private:
    std::int64_t limit_;
};

// Draws made by a stretch of code that calls nothing else that draws: the
// calling thread's generator taken into the caller, where it can stay in
// registers while the stretch writes to memory, and given back when the
// stretch ends, also by an error.  The same numbers, in the same order, as
// Random() and RandomInt() called one by one.
class TDraws {
public:
    TDraws() : s_(random_detail::state) {}
    ~TDraws() { random_detail::state = s_; }
    TDraws(const TDraws&) = delete;
    TDraws& operator=(const TDraws&) = delete;

    double Random() { return random_detail::ToUnit(random_detail::Next(s_)); }
    std::int32_t RandomInt(std::int32_t n) { return random_detail::ToRange(random_detail::Next(s_), n); }
    // Random() <= p for the p of `bound`, from one draw.
    bool AtMost(const TAtMost& bound) { return bound.Of(random_detail::Next(s_) >> 11); }

private:
    random_detail::TState s_;
};

}  // namespace tolvane
