// The engine's fixed numbers, shared by the engine, the expression component
// and the program; no Qt here, so that any of them may include it.
#pragma once

#include <cstddef>
#include <limits>

namespace tolvane {

// Every value inside the engine is a long double: on the desktop (x86) the
// x87 80-bit extended real, in WebAssembly IEEE binary128, computed in
// software.  Both have a 15-bit exponent, so a value overflows at the same
// place in either; binary128 carries 113 significant bits to the x87's 64.
using TValue = long double;

inline constexpr bool kX87Extended = std::numeric_limits<TValue>::digits == 64;
inline constexpr bool kBinary128 = std::numeric_limits<TValue>::digits == 113;
static_assert((kX87Extended && sizeof(TValue) >= 10) || (kBinary128 && sizeof(TValue) == 16),
              "the engine works on the x87 80-bit extended format or on IEEE binary128");
static_assert(std::numeric_limits<TValue>::max_exponent == 16384, "a 15-bit exponent");

// The bytes that hold a value: an x87 value is a 64-bit significand
// followed by 16 bits of sign and exponent, the rest of its storage being
// padding that may hold anything; a binary128 value fills its 16 bytes.
// Two values are the same bit for bit when these bytes are.
inline constexpr std::size_t kValueBytes = kX87Extended ? 10 : sizeof(TValue);

// The longest formula text; longer texts are cut to it.
constexpr int kMaxFormulaLength = 255;

// How many variable letters (x, y, z) and parameter letters (a..f) a formula
// may use; longer letter lists are cut to these.
constexpr int kVariableCount = 3;
constexpr int kParameterCount = 6;

// The extended value nearest to pi: sign 0, biased exponent 0x4000, mantissa
// 0xC90FDAA22168C235.  In binary128 the same value (exact there), so that
// both engines take pi alike.
inline constexpr TValue PiValue = 0xC90FDAA22168C235p-62L;

}  // namespace tolvane
