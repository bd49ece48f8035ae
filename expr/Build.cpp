#include "expr/Build.h"

#include <cfloat>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <mutex>

#include "expr/Pars.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// Heap blocks.  Counted across threads: records are made and freed wherever
// their formulas are used.
namespace {
struct {
    std::atomic<std::uint64_t> SlotsAllocated{0}, SlotsFreed{0}, StepsAllocated{0}, StepsFreed{0};
} heapCounts;

void Count(std::atomic<std::uint64_t>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

TValue* NewSlot(TValue value) {
    Count(heapCounts.SlotsAllocated);
    return new TValue(value);
}

void FreeSlot(TValue* slot) {
    Count(heapCounts.SlotsFreed);
    delete slot;
}

TOperation* NewStep(std::uint16_t opCode) {
    Count(heapCounts.StepsAllocated);
    return new TOperation{nullptr, nullptr, nullptr, nullptr, nullptr, opCode};
}

void FreeStep(TOperation* step) {
    Count(heapCounts.StepsFreed);
    delete step;
}

TEngineHeapCounts EngineHeapCounts() {
    return {heapCounts.SlotsAllocated.load(), heapCounts.SlotsFreed.load(), heapCounts.StepsAllocated.load(),
            heapCounts.StepsFreed.load()};
}

// ---------------------------------------------------------------------------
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
// 64-bit signed integer is an invalid operation.
inline std::int64_t RoundToInt64(TValue v) {
    const TValue r = std::nearbyint(v);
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

#define X (*op.Arg1)
#define Y (*op.Arg2)

TValue Neg(const TOperation& op) { return -X; }
TValue Add(const TOperation& op) { return Checked(X + Y); }
TValue Sub(const TOperation& op) { return Checked(X - Y); }
TValue Mul(const TOperation& op) { return Checked(X * Y); }

TValue Div(const TOperation& op) {
    const TValue y = Y;
    return (y == 0) ? 0.0L : Checked(X / y);
}

// Beyond this many factors the product is formed by powl, which gives the
// same value up to rounding without freezing the program on x^2000000000.
constexpr TValue kMaxRepeatedFactors = 1024;

TValue IntPower(const TOperation& op) {
    // The exponent is an integral literal, so its magnitude is the number of
    // factors; counting in the same type avoids a float-to-integer conversion.
    const TValue x = X;
    const TValue y = Y;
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
    const TValue x = X;
    if (x <= 0) return 0;
    return Checked(std::exp(Checked(Y * std::log(x))));
}

TValue Cos(const TOperation& op) {
    const TValue x = X;
    return (std::fabs(x) >= kTwoTo63) ? 0.0L : std::cos(x);
}

TValue Sin(const TOperation& op) {
    const TValue x = X;
    return (std::fabs(x) >= kTwoTo63) ? 0.0L : std::sin(x);
}

TValue Exp(const TOperation& op) { return Checked(std::exp(X)); }

TValue Ln(const TOperation& op) {
    const TValue x = X;
    return (x > 0) ? std::log(x) : 0.0L;
}

TValue Sqrt(const TOperation& op) {
    const TValue x = X;
    return (x > 0) ? std::sqrt(x) : 0.0L;
}

TValue Arctan(const TOperation& op) { return std::atan(X); }
TValue Square(const TOperation& op) { return Checked(X * X); }

TValue Cube(const TOperation& op) {
    const TValue x = X;
    return Checked((x * x) * x);
}

TValue Fourth(const TOperation& op) {
    const TValue x = X;
    const TValue s = x * x;
    return Checked(s * s);
}

TValue Abs(const TOperation& op) { return std::fabs(X); }

TValue Max(const TOperation& op) {
    const TValue x = X, y = Y;
    return (y > x) ? y : x;
}

TValue Min(const TOperation& op) {
    const TValue x = X, y = Y;
    return (x < y) ? x : y;
}

TValue Heav(const TOperation& op) { return (X >= 0) ? 1.0L : 0.0L; }

// Phase of x modulo 2 pi, in [-pi, pi].
TValue Ph(const TOperation& op) {
    const TValue t = (X / 2) / kPi;
    const TValue n = static_cast<TValue>(RoundToInt64(t));
    return (t - n) * kTwoPi;
}

// 1 when a draw in [0, n) equals k, both taken modulo 65536.
TValue Rn(const TOperation& op) {
    const auto k = static_cast<std::uint16_t>(RoundToInt64(Y));
    const auto n = static_cast<std::uint16_t>(RoundToInt64(X));
    const std::int32_t d = RandomInt(n);
    return (d == k) ? 1.0L : 0.0L;
}

// Angle of the point (x, y) with the horizontal axis, in [-pi, pi).
TValue Arg(const TOperation& op) {
    const TValue x = X, y = Y;
    if (x == 0) return kHalfPi;
    const TValue a = std::atan(Checked(y / x));
    if (x > 0) return a;
    if (y > 0) return a + kPi;
    return a - kPi;
}

TValue Sinh(const TOperation& op) {
    const TValue x = X;
    return (Checked(std::exp(x)) - Checked(std::exp(-x))) / 2;
}

TValue Cosh(const TOperation& op) {
    const TValue x = X;
    return Checked((Checked(std::exp(x)) + Checked(std::exp(-x))) / 2);
}

TValue R(const TOperation& op) {
    const TValue x = X, y = Y;
    return std::sqrt(Checked(Checked(x * x) + Checked(y * y)));
}

// Normal noise by Box-Muller: two uniform draws per evaluation, always.
TValue Rm(const TOperation& op) {
    TValue u1 = Random();
    if (u1 < kTiny) u1 = kTiny;
    const TValue s = std::sqrt(-2 * std::log(u1));
    const TValue u2 = Random();
    const TValue z = s * std::cos(kTwoPi * u2);
    return Checked(X + Checked(Y * z));
}

TValue Fr(const TOperation& op) {
    const TValue x = X;
    return x - std::trunc(x);
}

TValue Lt(const TOperation& op) { return (X < Y) ? 1.0L : 0.0L; }
TValue Eq(const TOperation& op) { return (X == Y) ? 1.0L : 0.0L; }
TValue Le(const TOperation& op) { return (X <= Y) ? 1.0L : 0.0L; }
TValue Ne(const TOperation& op) { return (X != Y) ? 1.0L : 0.0L; }

TValue Tan(const TOperation& op) {
    const TValue x = X;
    if (std::fabs(x) >= kTwoTo63) return 0;  // the cosine is taken as 0 there
    const TValue c = std::cos(x);
    return (c == 0) ? 0.0L : Checked(std::sin(x) / c);
}

TValue Tanh(const TOperation& op) {
    const TValue x = X;
    const TValue a = Checked(std::exp(x));
    const TValue b = Checked(std::exp(-x));
    return (a - b) / (a + b);
}

TValue Arcsin(const TOperation& op) {
    const TValue x = X;
    if (std::fabs(x) < 1) return std::atan(x / std::sqrt(1 - x * x));
    if (x == 1) return kHalfPi;
    if (x == -1) return -kHalfPi;
    return 0;
}

TValue Arccos(const TOperation& op) {
    const TValue x = X;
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
    SineAndCosine(X, *op.Dest, *op.Next->Dest);
}

void DoCosThenSin() {
    const TOperation& op = *CurrentOp;
    SineAndCosine(X, *op.Next->Dest, *op.Dest);
}

#undef X
#undef Y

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
    {opVariable, DoNothing, Unchanged}, {opNumber, DoNothing, Unchanged},
    {opParameter, DoNothing, Unchanged}, {opReserved, DoNothing, Unchanged},
    Link<Neg>(opNegate),    Link<Add>(opAdd),         Link<Sub>(opSubtract),
    Link<Mul>(opMultiply),  Link<Div>(opDivide),      Link<IntPower>(opIntPower),
    Link<Power>(opPower),   Link<Cos>(opCos),         Link<Sin>(opSin),
    Link<Exp>(opExp),       Link<Ln>(opLn),           Link<Sqrt>(opSqrt),
    Link<Arctan>(opArctan), Link<Square>(opSquare),   Link<Cube>(opCube),
    Link<Fourth>(opFourth), Link<Abs>(opAbs),         Link<Max>(opMax),
    Link<Min>(opMin),       Link<Heav>(opHeav),       Link<Ph>(opPh),
    Link<Rn>(opRn),         Link<Arg>(opArg),         Link<Sinh>(opSinh),
    Link<Cosh>(opCosh),     Link<R>(opR),             Link<Rm>(opRm),
    Link<Fr>(opFr),         Link<Lt>(opLt),           Link<Eq>(opEq),
    Link<Le>(opLe),         Link<Ne>(opNe),           Link<Tan>(opTan),
    Link<Tanh>(opTanh),     Link<Arcsin>(opArcsin),   Link<Arccos>(opArccos),
};

constexpr bool EveryRowAtItsCode() {
    for (std::size_t i = 0; i < std::size(kLinkTable); ++i)
        if (kLinkTable[i].Code != i) return false;
    return true;
}

static_assert(std::size(kLinkTable) == kOpCodeCount, "one routine per operation code");
static_assert(EveryRowAtItsCode(), "the link table is indexed by the operation code");

}  // namespace

namespace {

// Both operands are the same slot only when it is a variable, parameter or
// (for a lone number) constant slot, which no step writes: the pair may be
// computed at the first step.
void PairSinesAndCosines(TOperation* first) {
    for (TOperation* s = first; s && s->Next; s = s->Next) {
        TOperation* n = s->Next;
        if (s->Arg1 != n->Arg1) continue;
        if (s->OpCode == opSin && n->OpCode == opCos) s->Routine = DoSinThenCos;
        else if (s->OpCode == opCos && n->OpCode == opSin) s->Routine = DoCosThenSin;
        else continue;
        n->Routine = DoNothing;
        s = n;
    }
}

}  // namespace

TRoutine RoutineFor(std::uint16_t opCode) {
    return opCode < kOpCodeCount ? kLinkTable[opCode].Routine : nullptr;
}

// ---------------------------------------------------------------------------
TCompiledExpr* Compile(const std::string& text, const std::string& variables,
                       const std::string& parameters, bool& error) {
    TCompiledExpr* expr = new TCompiledExpr{};
    const std::string params = parameters.substr(0, kParameterCount);
    const std::string vars = variables.substr(0, kVariableCount);
    expr->ExprText = text.substr(0, kMaxFormulaLength);
    expr->First = nullptr;
    {
        static std::mutex recogniser;
        const std::lock_guard<std::mutex> lock(recogniser);
        Translate(expr->ExprText, vars, params, expr->First, expr->VarSlots, expr->ParamSlots,
                  expr->StepCount, error);
    }
    for (TOperation* step = expr->First; step; step = step->Next) step->Routine = RoutineFor(step->OpCode);
    PairSinesAndCosines(expr->First);
    return expr;
}

void SetParameters(TCompiledExpr& expr, const TValue (&values)[kParameterCount]) {
    for (int i = 0; i < kParameterCount; ++i) *expr.ParamSlots[i] = values[i];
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

// Steps share slots: a variable or parameter slot may stand in any number of
// fields, a constant or result slot in exactly two (its maker's Dest and its
// reader's operand).  Each step clears, in every later step, the references
// it is about to free, and leaves variable and parameter slots to the end.
void Release(TCompiledExpr& expr) {
    TOperation* s = expr.First;
    while (s) {
        TValue** own[3] = {&s->Arg1, &s->Arg2, &s->Dest};
        for (TOperation* l = s->Next; l; l = l->Next) {
            for (TValue** mine : own) {
                if (*mine == nullptr) continue;
                if (l->Arg1 == *mine) l->Arg1 = nullptr;
                if (l->Arg2 == *mine) l->Arg2 = nullptr;
                if (l->Dest == *mine) l->Dest = nullptr;
            }
        }
        for (TValue** mine : own) {
            for (TValue* v : expr.VarSlots)
                if (*mine == v) *mine = nullptr;
            for (TValue* p : expr.ParamSlots)
                if (*mine == p) *mine = nullptr;
        }
        if (s->Dest == s->Arg1 || s->Dest == s->Arg2) s->Dest = nullptr;
        if (s->Arg1) FreeSlot(s->Arg1);
        if (s->Arg2) FreeSlot(s->Arg2);
        if (s->Dest) FreeSlot(s->Dest);
        TOperation* next = s->Next;
        FreeStep(s);
        s = next;
    }
    expr.First = nullptr;
    for (TValue*& v : expr.VarSlots) {
        if (v) FreeSlot(v);
        v = nullptr;
    }
    for (TValue*& p : expr.ParamSlots) {
        if (p) FreeSlot(p);
        p = nullptr;
    }
}

void FreeCompiled(TCompiledExpr* expr) {
    if (!expr) return;
    Release(*expr);
    delete expr;
}

TCompiledPtr CompileOwned(const std::string& text, const std::string& variables,
                          const std::string& parameters, bool& error) {
    return TCompiledPtr(Compile(text, variables, parameters, error));
}

std::string DumpList(const TCompiledExpr& expr) {
    // Result slots are named by the step that makes them.
    const TOperation* steps[MaxStepLevel * MaxStepsPerLevel + 1];
    int count = 0;
    for (const TOperation* s = expr.First; s; s = s->Next) steps[count++] = s;
    const bool lone = count == 1 && IsOperandCode(expr.First->OpCode);

    auto name = [&](const TValue* slot) -> std::string {
        if (!slot) return "-";
        for (int i = 0; i < kVariableCount; ++i)
            if (slot == expr.VarSlots[i]) return "v" + std::to_string(i + 1);
        for (int i = 0; i < kParameterCount; ++i)
            if (slot == expr.ParamSlots[i]) return "p" + std::to_string(i + 1);
        if (!lone)
            for (int k = 0; k < count; ++k)
                if (slot == steps[k]->Dest) return "r" + std::to_string(k + 1);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "c:%.21Lg", *slot);
        return buffer;
    };

    std::string out;
    for (int k = 0; k < count; ++k) {
        if (k) out += "; ";
        out += std::to_string(steps[k]->OpCode) + "(" + name(steps[k]->Arg1) + "," +
               name(steps[k]->Arg2) + ")->" + name(steps[k]->Dest);
    }
    return out;
}

}  // namespace tolvane
