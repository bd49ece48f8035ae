#include "expr/Routines.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "rtl/Errors.h"
#include "rtl/Random.h"

namespace tolvane {

// Routines.  Each computes one value from its step's operands, and is linked
// in two forms: as the step's Routine, which finds its step through
// CurrentOp and writes the value through Dest, and as the form that
// RunSteps uses for the last step, which is handed its step, writes the
// value through Dest as well and yields it, so that the result need not be
// read back from memory.  Undefined arithmetic gives a fixed value instead
// of failing; a result beyond the extended range raises EOverflow before
// anything is written, so that no infinity is ever stored.
namespace {

// Scaling by two is exact: these are pi's own bits with another exponent.
constexpr TValue kPi = PiValue;
constexpr TValue kTwoPi = 2 * PiValue;
constexpr TValue kHalfPi = PiValue / 2;
const TValue kTiny = 1e-20L;
const TValue kTwoTo63 = 0x1p63L;

[[noreturn]] void RaiseArithmetic(TValue r) {
    if (std::isnan(r)) throw EInvalidOp();
    throw EOverflow();
}

// r - r is 0 for every finite r and NaN for an infinity or a NaN: a test
// that stays in the registers, with no 80-bit constant to load, and that
// compares the difference with itself rather than with a loaded zero.
inline TValue Checked(TValue r) {
    const TValue d = r - r;
    if (__builtin_expect(d != d, 0)) RaiseArithmetic(r);
    return r;
}

// Rounds to the nearest integer, ties to even; a value that does not fit a
// 64-bit signed integer is an invalid operation.  rint rounds as nearbyint
// does (in the rounding mode in force, to nearest), but may raise the
// inexact flag, which nothing here reads: it compiles to one x87
// instruction, where nearbyint saves and restores the whole floating-point
// environment around it at many times the cost, twice per draw of rn.
inline std::int64_t RoundToInt64(TValue v) {
    const TValue r = std::rint(v);
    if (!(r >= -kTwoTo63 && r < kTwoTo63)) throw EInvalidOp();
    return static_cast<std::int64_t>(r);
}

// The value of a step, from its operands.
using TValueOf = TValue (*)(const TOperation& op);

template <TValueOf F>
void Stored() {
    TOperation* const op = CurrentOp;
    *op->Dest = F(*op);
}

template <TValueOf F>
TValue StoredAndYielded(TOperation* op) {
    const TValue v = F(*op);
    *op->Dest = v;
    return v;
}

// The operands of a step.
inline TValue Operand1(const TOperation& op) { return *op.Arg1; }
inline TValue Operand2(const TOperation& op) { return *op.Arg2; }

TValue Neg(const TOperation& op) { return -Operand1(op); }
TValue Add(const TOperation& op) { return Checked(Operand1(op) + Operand2(op)); }
TValue Sub(const TOperation& op) { return Checked(Operand1(op) - Operand2(op)); }
TValue Mul(const TOperation& op) { return Checked(Operand1(op) * Operand2(op)); }

TValue Div(const TOperation& op) {
    const TValue y = Operand2(op);
    return (y == 0) ? 0.0L : Checked(Operand1(op) / y);
}

// Beyond this many factors the product is formed by powl, which gives the
// same value up to rounding without freezing the program on x^2000000000.
constexpr TValue kMaxRepeatedFactors = 1024;

TValue IntPower(const TOperation& op) {
    // The exponent is an integral literal, so its magnitude is the number of
    // factors; counting in the same type avoids a float-to-integer conversion.
    const TValue x = Operand1(op);
    const TValue y = Operand2(op);
    const TValue n = std::fabs(y);
    TValue r;
    if (n == 0) {
        r = 1;
    } else if (n <= kMaxRepeatedFactors) {
        r = x;
        for (TValue k = n; k > 1; --k) r *= x;
    } else {
        r = std::pow(x, n);
    }
    r = Checked(r);
    if (y < 0 && r != 0) r = Checked(1 / r);
    return r;
}

TValue Power(const TOperation& op) {
    const TValue x = Operand1(op);
    if (x <= 0) return 0;
    return Checked(std::exp(Checked(Operand2(op) * std::log(x))));
}

TValue Cos(const TOperation& op) {
    const TValue x = Operand1(op);
    return (std::fabs(x) >= kTwoTo63) ? 0.0L : std::cos(x);
}

TValue Sin(const TOperation& op) {
    const TValue x = Operand1(op);
    return (std::fabs(x) >= kTwoTo63) ? 0.0L : std::sin(x);
}

TValue Exp(const TOperation& op) { return Checked(std::exp(Operand1(op))); }

TValue Ln(const TOperation& op) {
    const TValue x = Operand1(op);
    return (x > 0) ? std::log(x) : 0.0L;
}

TValue Sqrt(const TOperation& op) {
    const TValue x = Operand1(op);
    return (x > 0) ? std::sqrt(x) : 0.0L;
}

TValue Arctan(const TOperation& op) { return std::atan(Operand1(op)); }
TValue Square(const TOperation& op) { return Checked(Operand1(op) * Operand1(op)); }

TValue Cube(const TOperation& op) {
    const TValue x = Operand1(op);
    return Checked((x * x) * x);
}

TValue Fourth(const TOperation& op) {
    const TValue x = Operand1(op);
    const TValue s = x * x;
    return Checked(s * s);
}

TValue Abs(const TOperation& op) { return std::fabs(Operand1(op)); }

TValue Max(const TOperation& op) {
    const TValue x = Operand1(op), y = Operand2(op);
    return (y > x) ? y : x;
}

TValue Min(const TOperation& op) {
    const TValue x = Operand1(op), y = Operand2(op);
    return (x < y) ? x : y;
}

TValue Heav(const TOperation& op) { return (Operand1(op) >= 0) ? 1.0L : 0.0L; }

// Phase of x modulo 2 pi, in [-pi, pi].
TValue Ph(const TOperation& op) {
    const TValue t = (Operand1(op) / 2) / kPi;
    const TValue n = static_cast<TValue>(RoundToInt64(t));
    return (t - n) * kTwoPi;
}

// 1 when a draw in [0, n) equals k, both taken modulo 65536.
TValue Rn(const TOperation& op) {
    const auto k = static_cast<std::uint16_t>(RoundToInt64(Operand2(op)));
    const auto n = static_cast<std::uint16_t>(RoundToInt64(Operand1(op)));
    const std::int32_t d = RandomInt(n);
    return (d == k) ? 1.0L : 0.0L;
}

// Angle of the point (x, y) with the horizontal axis, in [-pi, pi).
TValue Arg(const TOperation& op) {
    const TValue x = Operand1(op), y = Operand2(op);
    if (x == 0) return kHalfPi;
    const TValue a = std::atan(Checked(y / x));
    if (x > 0) return a;
    if (y > 0) return a + kPi;
    return a - kPi;
}

TValue Sinh(const TOperation& op) {
    const TValue x = Operand1(op);
    return (Checked(std::exp(x)) - Checked(std::exp(-x))) / 2;
}

TValue Cosh(const TOperation& op) {
    const TValue x = Operand1(op);
    return Checked((Checked(std::exp(x)) + Checked(std::exp(-x))) / 2);
}

TValue R(const TOperation& op) {
    const TValue x = Operand1(op), y = Operand2(op);
    return std::sqrt(Checked(Checked(x * x) + Checked(y * y)));
}

// Normal noise by Box-Muller: two uniform draws per evaluation, always.
TValue Rm(const TOperation& op) {
    TValue u1 = Random();
    if (u1 < kTiny) u1 = kTiny;
    const TValue s = std::sqrt(-2 * std::log(u1));
    const TValue u2 = Random();
    const TValue z = s * std::cos(kTwoPi * u2);
    return Checked(Operand1(op) + Checked(Operand2(op) * z));
}

TValue Fr(const TOperation& op) {
    const TValue x = Operand1(op);
    return x - std::trunc(x);
}

TValue Lt(const TOperation& op) { return (Operand1(op) < Operand2(op)) ? 1.0L : 0.0L; }
TValue Eq(const TOperation& op) { return (Operand1(op) == Operand2(op)) ? 1.0L : 0.0L; }
TValue Le(const TOperation& op) { return (Operand1(op) <= Operand2(op)) ? 1.0L : 0.0L; }
TValue Ne(const TOperation& op) { return (Operand1(op) != Operand2(op)) ? 1.0L : 0.0L; }

TValue Tan(const TOperation& op) {
    const TValue x = Operand1(op);
    if (std::fabs(x) >= kTwoTo63) return 0;  // the cosine is taken as 0 there
    const TValue c = std::cos(x);
    return (c == 0) ? 0.0L : Checked(std::sin(x) / c);
}

TValue Tanh(const TOperation& op) {
    const TValue x = Operand1(op);
    const TValue a = Checked(std::exp(x));
    const TValue b = Checked(std::exp(-x));
    return (a - b) / (a + b);
}

TValue Arcsin(const TOperation& op) {
    const TValue x = Operand1(op);
    if (std::fabs(x) < 1) return std::atan(x / std::sqrt(1 - x * x));
    if (x == 1) return kHalfPi;
    if (x == -1) return -kHalfPi;
    return 0;
}

TValue Arccos(const TOperation& op) {
    const TValue x = Operand1(op);
    if (x > 0 && x <= 1) return std::atan(Checked(std::sqrt(1 - x * x) / x));
    if (x == 0) return kHalfPi;
    if (x >= -1 && x < 0) return std::atan(Checked(std::sqrt(1 - x * x) / x)) + kPi;
    return 0;
}

// A sine and a cosine of the same operand standing side by side in the list
// are computed together: sincosl gives exactly the values of sinl and cosl,
// at about the cost of one of them.  The second step of the pair is linked
// to DoNothing; its value is already in its Dest.
void SineAndCosine(TValue x, TValue& s, TValue& c) {
    if (std::fabs(x) >= kTwoTo63) {
        s = c = 0;
        return;
    }
    sincosl(x, &s, &c);
}

void DoSinThenCos() {
    const TOperation& op = *CurrentOp;
    SineAndCosine(Operand1(op), *op.Dest, *op.Next->Dest);
}

void DoCosThenSin() {
    const TOperation& op = *CurrentOp;
    SineAndCosine(Operand1(op), *op.Next->Dest, *op.Dest);
}

// The operand codes make no value of their own: a lone operand's step has
// its operand's slot as its Dest.
void DoNothing() {}
TValue Unchanged(TOperation* op) { return *op->Dest; }

// The link table: the routines of every code, indexed by the code.  Each
// row names its code, so that a row out of place or missing stops the build.
struct TLink {
    TOpCode Code;
    TRoutine Routine;
    TValue (*Last)(TOperation* op);  // the form for the last step
};

template <TValueOf F>
constexpr TLink Link(TOpCode code) {
    return {code, Stored<F>, StoredAndYielded<F>};
}

constexpr TLink kLinkTable[] = {
    {opVariable, DoNothing, Unchanged},
    {opNumber, DoNothing, Unchanged},
    {opParameter, DoNothing, Unchanged},
    {opReserved, DoNothing, Unchanged},
    Link<Neg>(opNegate),
    Link<Add>(opAdd),
    Link<Sub>(opSubtract),
    Link<Mul>(opMultiply),
    Link<Div>(opDivide),
    Link<IntPower>(opIntPower),
    Link<Power>(opPower),
    Link<Cos>(opCos),
    Link<Sin>(opSin),
    Link<Exp>(opExp),
    Link<Ln>(opLn),
    Link<Sqrt>(opSqrt),
    Link<Arctan>(opArctan),
    Link<Square>(opSquare),
    Link<Cube>(opCube),
    Link<Fourth>(opFourth),
    Link<Abs>(opAbs),
    Link<Max>(opMax),
    Link<Min>(opMin),
    Link<Heav>(opHeav),
    Link<Ph>(opPh),
    Link<Rn>(opRn),
    Link<Arg>(opArg),
    Link<Sinh>(opSinh),
    Link<Cosh>(opCosh),
    Link<R>(opR),
    Link<Rm>(opRm),
    Link<Fr>(opFr),
    Link<Lt>(opLt),
    Link<Eq>(opEq),
    Link<Le>(opLe),
    Link<Ne>(opNe),
    Link<Tan>(opTan),
    Link<Tanh>(opTanh),
    Link<Arcsin>(opArcsin),
    Link<Arccos>(opArccos),
};

constexpr bool EveryRowAtItsCode() {
    for (std::size_t i = 0; i < std::size(kLinkTable); ++i)
        if (kLinkTable[i].Code != i) return false;
    return true;
}

static_assert(std::size(kLinkTable) == kOpCodeCount, "one routine per operation code");
static_assert(EveryRowAtItsCode(), "the link table is indexed by the operation code");

// Both operands are the same slot only when it is a variable, parameter or
// (for a lone number) constant slot, which no step writes: the pair may be
// computed at the first step.
void PairSinesAndCosines(TOperation* first) {
    for (TOperation* s = first; s && s->Next; s = s->Next) {
        TOperation* n = s->Next;
        if (s->Arg1 != n->Arg1) continue;
        if (s->OpCode == opSin && n->OpCode == opCos)
            s->Routine = DoSinThenCos;
        else if (s->OpCode == opCos && n->OpCode == opSin)
            s->Routine = DoCosThenSin;
        else
            continue;
        n->Routine = DoNothing;
        s = n;
    }
}

}  // namespace

TRoutine RoutineFor(std::uint16_t opCode) { return opCode < kOpCodeCount ? kLinkTable[opCode].Routine : nullptr; }

void LinkRoutines(TOperation* first) {
    for (TOperation* step = first; step; step = step->Next) step->Routine = RoutineFor(step->OpCode);
    PairSinesAndCosines(first);
}

TValue RunSteps(TOperation* first) {
    TOperation* op = first;
    CurrentOp = op;
    while (op->Next) {
        op->Routine();
        op = op->Next;
        CurrentOp = op;
    }
    // The last step is never half of a sine and cosine pair (a sine or
    // cosine that comes last has its whole formula's lone operand as its
    // own, so no step stands before it), so its code alone names its form.
    return kLinkTable[op->OpCode].Last(op);
}

}  // namespace tolvane
