// Compiled formulas: the records that hold a translated formula and the
// value slots its steps read and write, and the four operations on a record
// (Compile, SetParameters, Evaluate, Release).  The steps themselves and
// their heap are in Steps, the routines they run and the evaluation loop in
// Routines, the translation in Translate.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "expr/Constants.h"
#include "expr/OpCodes.h"
#include "expr/Routines.h"
#include "expr/Steps.h"
#include "expr/Translate.h"  // the limits beyond which Compile refuses a formula

namespace tolvane {

// A compiled formula.  Created zero-filled; owns its steps and every slot.
struct TCompiledExpr {
    std::string ExprText;                 // copy of the compiled text, kMaxFormulaLength at most
    TValue* VarSlots[kVariableCount];     // variables 1..3, the values of x, y, z
    TValue* ParamSlots[kParameterCount];  // parameters 1..6
    std::int32_t StepCount;               // steps linked; 0 for a lone operand
    TOperation* First;                    // first step; null when the text was refused
};

// Creates a record for the text (cut to kMaxFormulaLength characters) with
// the given variable letters (first kVariableCount used) and parameter
// letters (first kParameterCount used).
// Error is set true when the text is refused; the record is returned in
// every case and must be given to Release.
// The recogniser and the translation work on module-wide texts: Compile
// takes them under a lock, so that threads may compile at the same time.
TCompiledExpr* Compile(const std::string& text, const std::string& variables, const std::string& parameters,
                       bool& error);

// Copies six values, whole, into the parameter slots 1..6.
void SetParameters(TCompiledExpr& expr, const TValue (&values)[kParameterCount]);

// Runs every step in list order with the three variables set and yields the
// last step's value.  Overflow raises EOverflow, the conversion of a huge
// value to an integer EInvalidOp; the list stays intact either way.  The
// slot of a variable that no step reads is not written.
inline TValue Evaluate(TCompiledExpr& expr, TValue x, TValue y, TValue z);

// Whether evaluating the record draws random numbers (rn, rm): its value
// then depends on more than its variables.
bool DrawsRandomNumbers(const TCompiledExpr& expr);

// Frees every step and every slot of the record exactly once; the record
// itself is then deleted by its owner (see FreeCompiled).
void Release(TCompiledExpr& expr);

// Release followed by freeing the record's own memory; null is ignored.
void FreeCompiled(TCompiledExpr* expr);

// Owner of a compiled record: frees it, steps and slots, with FreeCompiled.
struct TCompiledDeleter {
    void operator()(TCompiledExpr* expr) const { FreeCompiled(expr); }
};
using TCompiledPtr = std::unique_ptr<TCompiledExpr, TCompiledDeleter>;

// Compile, with the record handed to an owner.
TCompiledPtr CompileOwned(const std::string& text, const std::string& variables, const std::string& parameters,
                          bool& error);

// What a refused formula raises, in every language of the program.
inline constexpr const char* kRefusedFormula = "Error in Expression";

// The text cut to kMaxFormulaLength, compiled, with the parameters given
// their values: the one compile-or-refuse of the component and the core.
// A refused text raises EExpressError(kRefusedFormula).
TCompiledPtr CompileOrRefuse(const std::string& text, const std::string& variables, const std::string& parameters,
                             const TValue (&values)[kParameterCount]);

// Writes the list as one line, steps separated by "; ", each step as
// CODE(ARG1,ARG2)->DEST with operands v1..v3, p1..p6, c:VALUE (printf's
// %.21Lg), rK (the result of step K in list order) or "-".
std::string DumpList(const TCompiledExpr& expr);

// Inline, so that each value goes straight from the caller into its slot:
// passed to a function, an 80-bit value would first be stored on the stack
// and read back, which costs as much as a simple step.
//
// A variable's value into its slot, whole.  A +0 known when the call is
// compiled (the y and z of a function of x alone) is written only when the
// slot does not hold +0 already, which is read as plain integers: the x87
// store of an 80-bit value is microcoded and would cost more than a whole
// simple step, at every evaluation, for variables most formulas never read.
// +0 is the value whose kValueBytes bytes are all zero, in either format:
// the x87's 64-bit significand and 16 bits of sign and exponent (its
// padding aside), or binary128's two 64-bit halves.
inline void StoreVariable(TValue* slot, TValue v) {
    if (__builtin_constant_p(v) && v == 0 && !std::signbit(v)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(slot);
        std::uint64_t low;
        std::memcpy(&low, bytes, sizeof low);
        bool zero;
        if constexpr (kX87Extended) {
            std::uint16_t signAndExponent;
            std::memcpy(&signAndExponent, bytes + sizeof low, sizeof signAndExponent);
            zero = low == 0 && signAndExponent == 0;
        } else {
            std::uint64_t high;
            std::memcpy(&high, bytes + sizeof low, sizeof high);
            zero = low == 0 && high == 0;
        }
        if (!zero) *slot = 0;
    } else {
        *slot = v;
    }
}

inline TValue Evaluate(TCompiledExpr& expr, TValue x, TValue y, TValue z) {
    StoreVariable(expr.VarSlots[0], x);
    StoreVariable(expr.VarSlots[1], y);
    StoreVariable(expr.VarSlots[2], z);
    return RunSteps(expr.First);
}

}  // namespace tolvane
