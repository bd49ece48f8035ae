// The engine's fixed numbers, shared by the engine, the expression component
// and the program; no Qt here, so that any of them may include it.
#pragma once

namespace tolvane {

// Every value inside the engine is an 80-bit extended real.
using TValue = long double;

// The longest formula text; longer texts are cut to it.
constexpr int kMaxFormulaLength = 255;

// How many variable letters (x, y, z) and parameter letters (a..f) a formula
// may use; longer letter lists are cut to these.
constexpr int kVariableCount = 3;
constexpr int kParameterCount = 6;

// The extended value nearest to pi: sign 0, biased exponent 0x4000, mantissa
// 0xC90FDAA22168C235.
inline constexpr TValue PiValue = 0xC90FDAA22168C235p-62L;

}  // namespace tolvane
