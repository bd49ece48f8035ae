// Translation into the step list, linking, evaluation and release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>

#include "expr/Build.h"
#include "expr/Pars.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "row_name.h"

// Counts every heap allocation of the process, so that a test can prove
// that evaluation allocates nothing.
static std::size_t g_allocations = 0;
// None of the three is inlined: the compiler would otherwise see a block
// from malloc() reach operator delete, or one from operator new reach
// free(), and warn of a mismatch that the pairing here rules out.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace tolvane;

namespace {

const TValue kOnes[kParameterCount] = {1, 1, 1, 1, 1, 1};

// Compiles and keeps the record for the test's lifetime.
struct Compiled {
    bool error = false;  // before expr: the compile writes it
    TCompiledPtr expr;
    explicit Compiled(const std::string& text, const std::string& vars = "xyz", const std::string& pars = "abcdef")
        : expr(CompileOwned(text, vars, pars, error)) {
        if (!error) SetParameters(*expr, kOnes);
    }
    std::string List() const { return DumpList(*expr); }
    TValue At(TValue x, TValue y = 0, TValue z = 0) { return Evaluate(*expr, x, y, z); }
};

// A balanced tree of sums over products of powers: 50 (then 51) powers on
// level 7, seven levels deep, well within 255 characters.
const char* const kWide50 =
    "x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x)+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x))+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x)+(x^x*x^x+"
    "x^x*x^x+(x^x*x^x+x^x*x^x)))+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x)+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x))+(x^x*x^x+x+x+x)"
    ")";
const char* const kWide51 =
    "x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x)+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x))+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x)+(x^x*x^x+"
    "x^x*x^x+(x^x*x^x+x^x*x^x)))+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x)+(x^x*x^x+x^x*x^x+(x^x*x^x+x^x*x^x))+(x^x*x^x+x^x*x+"
    "x+x))";

std::string Sum(int terms, const std::string& term = "x") {
    std::string s = term;
    for (int i = 1; i < terms; ++i) s += "+" + term;
    return s;
}

std::string Nested(int calls, const std::string& name = "sin") {
    std::string s = "x";
    for (int i = 0; i < calls; ++i) s = name + "(" + s + ")";
    return s;
}

struct ListRow {
    const char* name;
    const char* formula;
    const char* list;
};

void PrintTo(const ListRow& row, std::ostream* out) { *out << '"' << row.formula << '"'; }

const ListRow kListRows[] = {
    {"LoneVariable", "x", "0(v1,-)->v1"},
    {"BracketedNumber", "(2)", "0(c:2,-)->c:2"},
    {"DoublyBracketedVariable", "((y))", "0(v2,-)->v2"},
    {"LoneParameter", "c", "0(p3,-)->p3"},
    {"Pi", "pi", "0(c:3.14159265358979323851,-)->c:3.14159265358979323851"},
    {"Negation", "-x", "4(v1,-)->r1"},
    {"SameVariableTwice", "x*x", "7(v1,v1)->r1"},
    {"EqualNumbersInTheirOwnSlots", "2+2", "5(c:2,c:2)->r1"},
    {"Square", "x^2", "17(v1,c:2)->r1"},
    {"TwoArgumentCall", "max(x,2)", "21(v1,c:2)->r1"},
    {"DeeperLevelFirst", "x+2*y", "7(c:2,v2)->r1; 5(v1,r1)->r2"},
    {"OneLevelLeftToRight", "(x+y)*(x-y)", "5(v1,v2)->r1; 6(v1,v2)->r2; 7(r1,r2)->r3"},
    {"CallsByLevelNotByText", "sin(x)+cos(x)*2", "11(v1,-)->r1; 12(v1,-)->r2; 7(r1,c:2)->r3; 5(r2,r3)->r4"},
    {"EqualTermsComputedTwice", "x^2+x^2", "17(v1,c:2)->r1; 17(v1,c:2)->r2; 5(r1,r2)->r3"},
    {"NegatedPower", "-x^2", "17(v1,c:2)->r1; 4(r1,-)->r2"},
    {"NumbersAreNotFolded", "2*3", "7(c:2,c:3)->r1"},
};

class StepList : public ::testing::TestWithParam<ListRow> {};

TEST_P(StepList, InLevelOrder) {
    const ListRow& row = GetParam();
    Compiled c(row.formula);
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.List(), row.list);
}

INSTANTIATE_TEST_SUITE_P(Rows, StepList, ::testing::ValuesIn(kListRows), RowName<ListRow>);

TEST(Translation, SlotsOfALoneOperandAndOfEqualNumbers) {
    Compiled lone("x");
    EXPECT_EQ(lone.expr->StepCount, 0);
    EXPECT_EQ(lone.expr->First->Arg1, lone.expr->VarSlots[0]);
    EXPECT_EQ(lone.expr->First->Dest, lone.expr->VarSlots[0]);
    EXPECT_EQ(lone.expr->First->Next, nullptr);

    Compiled twos("2+2");
    EXPECT_NE(twos.expr->First->Arg1, twos.expr->First->Arg2);
    EXPECT_EQ(twos.expr->StepCount, 1);

    // The last step's Dest is a result slot of its own.
    Compiled sum("x+y");
    const TOperation* s = sum.expr->First;
    for (TValue* v : sum.expr->VarSlots) EXPECT_NE(s->Dest, v);
    for (TValue* p : sum.expr->ParamSlots) EXPECT_NE(s->Dest, p);
}

TEST(Translation, LimitsOfDepthAndWidth) {
    Compiled sum31(Sum(31));
    ASSERT_FALSE(sum31.error);
    EXPECT_EQ(sum31.expr->StepCount, 30);
    EXPECT_EQ(sum31.At(2), 62);

    Compiled sum32(Sum(32));
    EXPECT_TRUE(sum32.error);
    EXPECT_EQ(sum32.expr->First, nullptr);
    EXPECT_NE(sum32.expr->VarSlots[0], nullptr);  // refused at a limit, not by the recogniser

    Compiled sin30(Nested(30));
    EXPECT_FALSE(sin30.error);
    Compiled sin31(Nested(31));
    EXPECT_TRUE(sin31.error);

    // 51 powers on one level (level 7), within 30 levels and 255 characters.
    const std::string wide50 = kWide50;
    const std::string wide51 = kWide51;
    ASSERT_LE(wide51.size(), 255u);
    Compiled ok(wide50);
    EXPECT_FALSE(ok.error);
    Compiled tooWide(wide51);
    EXPECT_TRUE(tooWide.error);
    EXPECT_NE(tooWide.expr->VarSlots[0], nullptr);
}

TEST(Translation, RefusedTextMakesNothing) {
    Compiled c("2x");
    EXPECT_TRUE(c.error);
    EXPECT_EQ(c.expr->First, nullptr);
    for (TValue* v : c.expr->VarSlots) EXPECT_EQ(v, nullptr);
    for (TValue* p : c.expr->ParamSlots) EXPECT_EQ(p, nullptr);
}

TEST(Translation, RandomFunctionsReseedTheGenerator) {
    ResetRandom();
    const double fixed = Random();
    ResetRandom();
    { Compiled c("rm(x,1)+rm(x,1)"); }
    EXPECT_NE(Random(), fixed);  // seeded from the clock, not the initial state
    ResetRandom();
    { Compiled c("x+1"); }
    EXPECT_EQ(Random(), fixed);
}

// Every slot and step that a compile makes is freed exactly once, also after
// a refusal at a limit.
TEST(Release, FreesEverySlotAndStepOnce) {
    const char* formulas[] = {
        "x",      "(2)", "c",     "x*x",   "x+2*y",           "(x+y)*(x-y)", "sin(x)+cos(x)*2", "max(min(x,1),a)",
        "-x^2+4", "2x",  "x^y^z", "pi*pi", "rn(x,y)*rm(z,a)",
    };
    for (const char* f : formulas) {
        const TEngineHeapCounts before = EngineHeapCounts();
        { Compiled c(f); }
        const TEngineHeapCounts after = EngineHeapCounts();
        EXPECT_EQ(after.SlotsAllocated - before.SlotsAllocated, after.SlotsFreed - before.SlotsFreed) << f;
        EXPECT_EQ(after.StepsAllocated - before.StepsAllocated, after.StepsFreed - before.StepsFreed) << f;
    }
    // x+2*y: a constant, two results, three variables, six parameters.
    const TEngineHeapCounts before = EngineHeapCounts();
    { Compiled c("x+2*y"); }
    EXPECT_EQ(EngineHeapCounts().SlotsFreed - before.SlotsFreed, 12u);

    for (const std::string& f : {Sum(32), Nested(31), std::string(kWide51)}) {
        const TEngineHeapCounts b = EngineHeapCounts();
        {
            Compiled c(f);
            EXPECT_TRUE(c.error);
        }
        const TEngineHeapCounts a = EngineHeapCounts();
        EXPECT_EQ(a.SlotsAllocated - b.SlotsAllocated, a.SlotsFreed - b.SlotsFreed);
        EXPECT_EQ(a.StepsAllocated - b.StepsAllocated, a.StepsFreed - b.StepsFreed);
    }
}

TEST(Evaluate, ValuesAndIndependence) {
    Compiled c("x+2*y");
    EXPECT_EQ(c.At(1, 3), 7);
    EXPECT_EQ(c.At(10, 0), 10);  // nothing of the first call survives
    Compiled lone("x");
    const TValue odd = 0.1L;
    EXPECT_EQ(lone.At(odd), odd);  // copied, not computed
    Compiled par("a*x");
    EXPECT_EQ(par.At(5), 5);
    const TValue values[6] = {2, 3, 4, 5, 6, 7};
    Compiled six("a+b+c+d+e+f");
    SetParameters(*six.expr, values);
    EXPECT_EQ(six.At(0), 27);
    Compiled pow("2^3^2");
    EXPECT_EQ(pow.At(0), 64);
    Compiled neg("-2^2");
    EXPECT_EQ(neg.At(0), 4);
    Compiled negneg("--2");
    EXPECT_EQ(negneg.At(0), 2);
    Compiled negpow("-x^2");
    EXPECT_EQ(negpow.At(3), -9);
}

// Each variable reaches the steps that read it: as a first or a second
// operand, as a lone operand, in a call of two arguments and in a sine and
// cosine pair.  Evaluated at zeros first, so that a slot left unwritten
// shows.
struct VariableRow {
    const char* name;
    const char* formula;
    TValue expected;  // at x = 2, y = 3, z = 5
};

void PrintTo(const VariableRow& row, std::ostream* out) { *out << '"' << row.formula << '"'; }

const VariableRow kVariableRows[] = {
    {"LoneX", "x", 2},
    {"LoneY", "y", 3},
    {"LoneZ", "z", 5},
    {"YSecond", "2*y", 6},
    {"ZSecond", "x-z", -3},
    {"YAndZWithoutX", "z-y", 2},
    {"AllThree", "x*y*z", 30},
    {"ZInACallOfTwo", "max(1,z)", 5},
    {"YInASineAndCosinePair", "sin(y)-cos(y)", std::sin(3.0L) - std::cos(3.0L)},
};

class EvaluateVariables : public ::testing::TestWithParam<VariableRow> {};

TEST_P(EvaluateVariables, ReachTheirSteps) {
    const VariableRow& row = GetParam();
    Compiled c(row.formula);
    ASSERT_FALSE(c.error);
    c.At(0, 0, 0);
    EXPECT_EQ(c.At(2, 3, 5), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, EvaluateVariables, ::testing::ValuesIn(kVariableRows), RowName<VariableRow>);

// The three values go into their slots whole whether a step reads them or
// not, and the evaluation ends on the last step.
TEST(Evaluate, CopiesAllThreeVariablesAndEndsOnTheLastStep) {
    Compiled c("x+1");
    ASSERT_FALSE(c.error);
    const TValue y = 0.1L, z = -3e4000L;
    c.At(2, y, z);
    EXPECT_EQ(*c.expr->VarSlots[0], 2);
    EXPECT_EQ(*c.expr->VarSlots[1], y);
    EXPECT_EQ(*c.expr->VarSlots[2], z);
    TOperation* last = c.expr->First;
    while (last->Next) last = last->Next;
    EXPECT_EQ(CurrentOp, last);

    // Zeros written in the call itself, over a -0 and over another value.
    *c.expr->VarSlots[1] = -0.0L;
    *c.expr->VarSlots[2] = 7;
    EXPECT_EQ(Evaluate(*c.expr, 4, 0, 0), 5);
    EXPECT_EQ(*c.expr->VarSlots[1], 0);
    EXPECT_FALSE(std::signbit(*c.expr->VarSlots[1]));
    EXPECT_EQ(*c.expr->VarSlots[2], 0);
}

TEST(Evaluate, AllocatesNothing) {
    Compiled c("sin(x)*exp(-x/10)+cos(2*x)+max(x,1)+rm(x,1)+rn(3,1)+x^7+x^y");
    ASSERT_FALSE(c.error);
    const std::size_t before = g_allocations;
    TValue sum = 0;
    for (int i = 0; i < 1000; ++i) sum += c.At(i * 0.01L);
    EXPECT_EQ(g_allocations, before);
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(Evaluate, ErrorsLeaveTheListIntact) {
    Compiled c("exp(x)");
    EXPECT_THROW(c.At(12000), EOverflow);
    EXPECT_EQ(CurrentOp, c.expr->First);
    EXPECT_EQ(c.At(0), 1);
    Compiled p("ph(x)");
    EXPECT_THROW(p.At(1e30L), EInvalidOp);
    EXPECT_NEAR(static_cast<double>(p.At(1)), 1.0, 1e-15);
}

}  // namespace
