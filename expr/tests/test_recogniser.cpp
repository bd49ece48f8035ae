// The recogniser: which texts belong to the formula language and what each
// accepted text is at its top level.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "expr/Pars.h"
#include "recogniser_reference.h"
#include "row_name.h"

using namespace tolvane;

namespace {

// What the recogniser said about one whole formula, copied out so that it stays valid when the
// next formula replaces the shared texts. Code -1 with empty strings means refused; value, var and
// par stay 0 unless the code says they apply.
struct Answer {
    bool accepted = false;
    int code = -1;
    std::string first, second;  // texts of the operand ranges
    TValue value = 0;
    int var = 0, par = 0;
};

Answer Whole(const std::string& formula, const std::string& vars = "xyz", const std::string& pars = "abcdef") {
    SetRecogniserTexts(formula, vars, pars);
    TRangeInfo info{};
    Answer a;
    // The length comes from the stored text, not from the argument: blanks are gone by then, and 2
    // 3 is classified as the two characters 23.
    a.accepted = Classify(1, static_cast<int>(FormulaText().size()), info);
    if (!a.accepted) return a;
    a.code = info.OpCode;
    if (info.Arity >= 1) a.first = FormulaText().substr(info.Start1 - 1, info.Length1);
    // Ranges count from 1 and substr from 0. For x+y*z the second range is 3 with length 3, which
    // gives y*z.
    if (info.Arity == 2) a.second = FormulaText().substr(info.Start2 - 1, info.Length2);
    if (info.OpCode == 1) a.value = info.Value;
    if (info.OpCode == 0) a.var = info.VarIndex;
    if (info.OpCode == 2) a.par = info.ParIndex;
    return a;
}

constexpr int kRefused = -1;

// first and second are the expected operand texts, empty where the answer has no such operand.
// They show how a formula was grouped, which the operation code alone would not.
struct Row {
    const char* name;
    const char* formula;
    int code;  // the operation, or kRefused
    const char* first;
    const char* second;
};

// Googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Row; without it a failing row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << '"' << row.formula << '"'; }

// Grouping, precedence, negation and signs, calls.
const Row kRows[] = {
    {"MinusGroupsFromTheLeft", "x-y-z", opSubtract, "x-y", "z"},
    {"DivideThenMultiply", "x/y*z", opMultiply, "x/y", "z"},
    {"ProductBindsTighter", "x+y*z", opAdd, "x", "y*z"},
    {"PowerGroupsFromTheLeft", "2^3^2", opSquare, "2^3", "2"},
    {"NegatedPower", "-x^2", opNegate, "x^2", ""},
    {"NegationIsALeftOperandOfTimes", "-x*y", opMultiply, "-x", "y"},
    {"NegatedPowerPlus", "-x^2+4", opAdd, "-x^2", "4"},
    {"SignedNumberSquared", "-2^2", opSquare, "-2", "2"},
    {"NegationOfASignedNumber", "--2", opNegate, "-2", ""},
    {"NegatedNegation", "--x", kRefused, "", ""},
    {"NegatedBracketsLoseThem", "-(x+y)", opNegate, "x+y", ""},
    {"LoneMinus", "-", kRefused, "", ""},
    {"PlusSignOnANumber", "+2", opNumber, "", ""},
    {"PlusIsNeverUnary", "+x", kRefused, "", ""},
    {"SignAfterAnOperator", "x*-2", opMultiply, "x", "-2"},
    {"MinusBeforeALetterAfterAnOperator", "x*-y", kRefused, "", ""},
    {"BracketedNegationAfterAnOperator", "x*(-y)", opMultiply, "x", "(-y)"},
    {"MinusLetterAfterPlus", "x+-y", kRefused, "", ""},
    {"MinusLetterAfterPower", "x^-y", kRefused, "", ""},
    {"SignedNumberAfterMinus", "x--2", opSubtract, "x", "-2"},
    {"ExponentTwoPointZero", "x^2.0", opSquare, "x", "2.0"},
    {"ExponentPlusTwo", "x^+2", opSquare, "x", "+2"},
    {"ExponentThree", "x^3", opCube, "x", "3"},
    {"ExponentFour", "x^4", opFourth, "x", "4"},
    {"ExponentFive", "x^5", opIntPower, "x", "5"},
    {"ExponentZero", "x^0", opIntPower, "x", "0"},
    {"ExponentMinusOne", "x^-1", opIntPower, "x", "-1"},
    {"ExponentOneE1IsIntegral", "x^1e1", opIntPower, "x", "1e1"},
    {"ExponentAHalf", "x^0.5", opPower, "x", "0.5"},
    {"ExponentPi", "x^pi", opPower, "x", "pi"},
    {"ExponentVariable", "x^y", opPower, "x", "y"},
    {"BracketedExponent", "x^(2)", opPower, "x", "(2)"},
    {"BracketedNegativeExponent", "x^(-1)", opPower, "x", "(-1)"},
    {"ParameterEAfterMinus", "1-e", opSubtract, "1", "e"},
    {"NumberEMinusOneAfterTimes", "x*e-1", opMultiply, "x", "e-1"},
    {"DigitBeforeLetter", "2x", kRefused, "", ""},
    {"LetterBeforeBrackets", "x(y)", kRefused, "", ""},
    {"BracketsBeforeBrackets", "(x)(y)", kRefused, "", ""},
    {"ProductWithoutTimes", "(x+1)(x-1)", kRefused, "", ""},
    {"NameWithoutBrackets", "sinx", kRefused, "", ""},
    {"CaseSensitiveNames", "Sin(x)", kRefused, "", ""},
    {"CotIsNoName", "cot(x)", kRefused, "", ""},
    {"CallSquared", "sin(x)^2", opSquare, "sin(x)", "2"},
    {"SinhFoundAfterSin", "sinh(x)", opSinh, "x", ""},
    {"Tanh", "tanh(x)", opTanh, "x", ""},
    {"Arccos", "arccos(x)", opArccos, "x", ""},
    {"Heav", "heav(x)", opHeav, "x", ""},
    {"Max", "max(x,2)", opMax, "x", "2"},
    {"NestedCallSplitsOnItsOwnComma", "min(max(x,1),2)", opMin, "max(x,1)", "2"},
    {"RmNotTakenForR", "rm(x,1)", opRm, "x", "1"},
    {"R", "r(3,4)", opR, "3", "4"},
    {"ThreeArguments", "min(x,y,z)", kRefused, "", ""},
    {"EmptyFirstArgument", "min(,x)", kRefused, "", ""},
    {"EmptySecondArgument", "min(x,)", kRefused, "", ""},
    {"BracketsAroundOperands", "(x)+(y)", opAdd, "(x)", "(y)"},
    {"EmptyBrackets", "()", kRefused, "", ""},
    {"EmptyCall", "sin()", kRefused, "", ""},
    {"EmptyFormula", "", kRefused, "", ""},
    {"BlanksOnly", "   ", kRefused, "", ""},
    {"BlanksJoinLetters", "x y", kRefused, "", ""},
    {"Unbalanced", "(x", kRefused, "", ""},
    {"ClosingFirst", ")x(", kRefused, "", ""},
    {"TabIsRefused", "x\t+1", kRefused, "", ""},
    {"OneByteLetterOutsideTheLanguage", "\xe9", kRefused, "", ""},
    {"CapitalPi", "PI", kRefused, "", ""},
    {"CommaAtTopLevel", "x,y", kRefused, "", ""},
};

class WholeFormula : public ::testing::TestWithParam<Row> {};

TEST_P(WholeFormula, IsDecidedWithItsOperands) {
    const Row& row = GetParam();
    const Answer a = Whole(row.formula);
    if (row.code < 0) {
        EXPECT_FALSE(a.accepted);
        return;
    }
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(a.code, row.code);
    EXPECT_EQ(a.first, row.first);
    EXPECT_EQ(a.second, row.second);
}

// Googletest requires distinct names made of letters, digits and underscores, so the formulas
// themselves could not name the tests.
INSTANTIATE_TEST_SUITE_P(Rows, WholeFormula, ::testing::ValuesIn(kRows), RowName<Row>);

struct NumberRow {
    const char* name;
    const char* text;
    TValue value;
};

void PrintTo(const NumberRow& row, std::ostream* out) { *out << '"' << row.text << '"'; }

// Empty digit runs count as a mantissa of 0.
const NumberRow kNumberRows[] = {
    {"Digit", "2", 2},
    {"PlusSign", "+2", 2},
    {"BlanksInside", "2 3", 23},
    {"LonePoint", ".", 0},
    {"ExponentWithoutMantissa", "e5", 0},
    {"CapitalExponentWithoutMantissa", "E2", 0},
    {"SignedExponentWithoutMantissa", "e-1", 0},
    {"Decimal", "1.5", 1.5L},
    {"TrailingPoint", "1.", 1},
    {"LeadingPoint", ".25", 0.25L},
    {"Exponent", "1e3", 1000},
    {"CapitalSignedExponent", "1E+3", 1000},
    {"DecimalWithNegativeExponent", "2.5e-1", 0.25L},
    {"NegativeDecimal", "-0.5", -0.5L},
    {"UnderflowIsZero", "1e-5000", 0},
    {"TenthIsTheNearestExtended", "0.1", 0.1L},  // not a double's 0.1
    {"Pi", "pi", 0xC90FDAA22168C235p-62L},       // sign 0, exponent 0x4000
    {"CapitalPi", "Pi", 0xC90FDAA22168C235p-62L},
    {"BracketedPi", "(pi)", 0xC90FDAA22168C235p-62L},
};

class Number : public ::testing::TestWithParam<NumberRow> {};

TEST_P(Number, HasItsExtendedValue) {
    const NumberRow& row = GetParam();
    const Answer a = Whole(row.text);
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(a.code, opNumber);
    // Compared exactly, with no tolerance: an error in the last bit of the extended value must
    // fail.
    EXPECT_EQ(a.value, row.value);
}

INSTANTIATE_TEST_SUITE_P(Rows, Number, ::testing::ValuesIn(kNumberRows), RowName<NumberRow>);

TEST(Recogniser, SignOfZeroAndMalformedNumbers) {
    // -e3 is a negative zero.
    const Answer negZero = Whole("-e3");
    ASSERT_TRUE(negZero.accepted);
    // Minus zero equals zero in a comparison, so the sign needs its own check below.
    EXPECT_EQ(negZero.value, 0);
    EXPECT_TRUE(std::signbit(negZero.value));
    for (const char* text : {"e", "1e", "1e+", "-", "+", "1.2.3", "1e2e3", "2-", "1e5000"}) {
        const Answer a = Whole(text);
        // Being accepted is no failure by itself here: e is a parameter with the default letters.
        // What must not happen is that one of these texts is read as a number, including 1e5000,
        // which overflows.
        EXPECT_FALSE(a.accepted && a.code == opNumber) << text;
    }
}

TEST(Recogniser, LettersFollowTheirLists) {
    // A letter in both lists is a variable.
    Answer a = Whole("b", "xb", "abcdef");
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(a.code, opVariable);
    EXPECT_EQ(a.var, 2);
    a = Whole("e");
    EXPECT_EQ(a.code, opParameter);
    EXPECT_EQ(a.par, 5);
    // With the variable letters x alone, y is no letter at all...
    EXPECT_FALSE(Whole("y", "x", "abcdef").accepted);
    EXPECT_FALSE(Whole("x*y", "x", "abcdef").accepted);
    // ...unless it names a parameter.
    a = Whole("y", "x", "y");
    EXPECT_EQ(a.code, opParameter);
    // A digit as a variable letter still reads as a number.
    EXPECT_EQ(Whole("2", "2", "").code, opNumber);
    // The lists are cut to 3 and 6 letters.
    EXPECT_FALSE(Whole("w", "xyzw", "").accepted);
    EXPECT_FALSE(Whole("g", "", "abcdefg").accepted);
    EXPECT_EQ(Whole("f", "", "abcdefg").par, 6);
    // The letters are replaced whole by each new formula.
    Whole("x*y", "xyz", "");
    // The call before accepted the same text, so an answer kept from that formula would show up
    // here as an acceptance.
    EXPECT_FALSE(Whole("x*y", "x", "").accepted);
}

TEST(Recogniser, EveryFunctionNameWithItsCode) {
    // The loops read the recogniser's own tables, so a name added there is tested without a change
    // here.
    for (const auto& f : Functions1) {
        const Answer a = Whole(std::string(f.Name) + "(x)");
        ASSERT_TRUE(a.accepted) << f.Name;
        EXPECT_EQ(a.code, f.OpCode) << f.Name;
        EXPECT_EQ(a.first, "x");
        // A one-argument call takes x,1 as a single formula, and a comma has no meaning there.
        EXPECT_FALSE(Whole(std::string(f.Name) + "(x,1)").accepted) << f.Name;
    }
    for (const auto& f : Functions2) {
        const Answer a = Whole(std::string(f.Name) + "(x,1)");
        ASSERT_TRUE(a.accepted) << f.Name;
        EXPECT_EQ(a.code, f.OpCode) << f.Name;
        // The two-argument rule needs a comma with a formula on each side.
        EXPECT_FALSE(Whole(std::string(f.Name) + "(x)").accepted) << f.Name;
    }
}

TEST(Recogniser, BalanceAndBlanks) {
    SetRecogniserTexts("(x)+(y)", "xyz", "abcdef");
    EXPECT_TRUE(IsBalanced(1, 7));
    // The counts agree, but the closing bracket comes before the opening one.
    EXPECT_FALSE(IsBalanced(2, 5));  // x)+(y
    EXPECT_TRUE(IsBalanced(1, 0));
    std::string text = " a\tb  c ";
    RemoveBlanks(text);
    EXPECT_EQ(text, "a\tbc");
}

// The memoised recogniser against the plain rules, on every range of every
// text over a small alphabet, and on random texts of the language's tokens.
void ExpectSameAsReference(const std::string& formula, const std::string& vars, const std::string& pars) {
    SetRecogniserTexts(formula, vars, pars);
    // The reference gets the texts as the recogniser stored them, without blanks and with the
    // letter lists cut to 3 and 6, so both judge the same input.
    const reference::Texts t{FormulaText(), VariableLetters(), ParameterLetters()};
    const int n = static_cast<int>(t.formula.size());
    // The texts are set once for all ranges, so later ranges can be answered from what earlier
    // ones left in the memo, and a wrong entry shows up as a difference. A text of 5 characters
    // has 15 ranges.
    for (int s = 1; s <= n; ++s) {
        for (int l = 1; s + l - 1 <= n; ++l) {
            TRangeInfo got{}, want{};
            const bool g = Classify(s, l, got);
            const bool w = reference::Classify(t, s, l, want);
            // An ASSERT leaves this function but not its caller, which is why callers test
            // HasFatalFailure after each call.
            ASSERT_EQ(g, w) << '"' << formula << "\" range " << s << "," << l;
            if (!g) continue;
            ASSERT_EQ(got.OpCode, want.OpCode) << formula << " " << s << "," << l;
            ASSERT_EQ(got.Arity, want.Arity) << formula;
            if (got.Arity >= 1) {
                ASSERT_EQ(got.Start1, want.Start1) << formula << " " << s << "," << l;
                ASSERT_EQ(got.Length1, want.Length1) << formula << " " << s << "," << l;
            }
            // With fewer than two operands the second range is a filler (the reference writes 1,
            // 1), so it is left out.
            if (got.Arity == 2) {
                ASSERT_EQ(got.Start2, want.Start2) << formula << " " << s << "," << l;
                ASSERT_EQ(got.Length2, want.Length2) << formula << " " << s << "," << l;
            }
            if (got.OpCode == 1) {
                ASSERT_EQ(got.Value, want.Value) << formula;
            } else if (got.OpCode == 0) {
                ASSERT_EQ(got.VarIndex, want.VarIndex) << formula;
            } else if (got.OpCode == 2) {
                ASSERT_EQ(got.ParIndex, want.ParIndex) << formula;
            }
        }
    }
}

TEST(RecogniserCrossCheck, AllShortTextsOverASmallAlphabet) {
    // Nine characters, with e serving both as a parameter and as an exponent mark. Lengths 1 to 5
    // give 9 + 81 + 729 + 6561 + 59049 = 66429 texts.
    const std::string alphabet = "x-+*^()2e";
    for (int length = 1; length <= 5; ++length) {
        // The digits form a counter in base 9 with the lowest place first, each digit picking a
        // character.
        std::vector<int> digits(length, 0);
        for (;;) {
            std::string text;
            for (int d : digits) text += alphabet[d];
            ExpectSameAsReference(text, "xyz", "abcdef");
            if (HasFatalFailure()) return;
            // Adds one with carry: a place that reaches 9 drops to 0 and passes the carry on, so
            // 8, 0 becomes 0, 1. When the carry leaves the last place, k equals length and every
            // text of this length has been seen.
            int k = 0;
            while (k < length && ++digits[k] == static_cast<int>(alphabet.size())) digits[k++] = 0;
            if (k == length) break;
        }
    }
}

TEST(RecogniserCrossCheck, RandomTokenTexts) {
    const std::vector<std::string> tokens = {
        "x", "y", "a", "e", "2", ".",    "1e2",  "pi",  "-", "-",   "+", "*",
        "/", "^", "(", ")", ")", "sin(", "max(", "rm(", ",", "ln(", "E",
    };
    // The fixed seed with plain remainders gives the same texts on every run and library, since
    // the standard fixes the output of mt19937 but not that of its distributions.
    std::mt19937 rng(12345);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(rng() % 9);
        for (int k = 0; k < count; ++k) text += tokens[rng() % tokens.size()];
        // Keeps the reference's exponential search affordable. All draws of the round are done by
        // now, so skipping does not shift the texts that follow.
        if (text.size() > 16) continue;
        ExpectSameAsReference(text, "xy", "abcdef");
        if (HasFatalFailure()) return;
        // Letter lists that give punctuation a meaning turn off the
        // recogniser's shortcuts on first and last characters.
        ExpectSameAsReference(text, "x+,", "-*(e");
        if (HasFatalFailure()) return;
    }
}

// Shapes of up to 255 characters that make the plain rules search the most,
// each with its decision: too long for the plain rules, so the expected
// answers are worked out by hand from the grouping rules.
struct LongRow {
    const char* name;
    std::string text;
    int code;            // the operation, or kRefused
    std::string second;  // the second operand's text, for two-operand answers
};

// Shows the length and the first 24 characters, as up to 255 would swamp a failure message.
void PrintTo(const LongRow& row, std::ostream* out) {
    *out << row.text.size() << " characters: \"" << row.text.substr(0, 24) << "...\"";
}

// Repeats unit while another one still leaves room for tail within 255 characters. With x+ and x
// that is 127 units and the tail, 255 in all; with -1- and 1 it is 84 units and 253 characters.
std::string Repeat(const std::string& unit, const std::string& tail) {
    std::string s;
    while (s.size() + unit.size() + tail.size() <= 255) s += unit;
    return (s + tail).substr(0, 255);
}

std::vector<LongRow> LongRows() {
    std::string deep(127, '(');
    deep += "x" + std::string(127, ')');
    std::string calls;
    while (calls.size() + 6 < 128) calls += "sin(";
    // Each sin( takes 4 characters, so the 124 characters of openings get 31 closing brackets and
    // the text has 156 in all.
    calls += "x" + std::string(calls.size() / 4, ')');
    // Each round wraps the text as the first argument and adds 7 characters, ending at 36 calls
    // and 253 characters. The outermost comma is the last one, so a search from the left meets the
    // 35 inner ones first.
    std::string commas = "x";
    while (commas.size() + 8 <= 255) commas = "max(" + commas + ",x)";
    // In a chain of sums each operator but the last is turned down, because its right side holds
    // another of equal precedence; hence the short second operand.
    return {
        {"ChainOfSums", Repeat("x+", "x"), opAdd, "x"},
        {"ChainOfPowers", Repeat("x^", "x"), opPower, "x"},
        {"ChainOfProducts", Repeat("x*", "x"), opMultiply, "x"},
        // "---." is no operand: a negation never stands before another one.
        {"SignsBeforePoints", Repeat("---.", ""), -1, ""},
        // "-." is a number (minus zero), "." another: a chain of differences.
        {"DifferencesOfPoints", Repeat("-.", ""), opSubtract, "."},
        {"DifferencesOfSignedOnes", Repeat("-1-", "1"), opSubtract, "1"},
        // Only the last "^" splits: a signed power is no right operand of "^".
        {"PowersWithNegativeExponents", Repeat("2^-", "2"), opIntPower, "-2"},
        {"SumEndingInAnOperator", Repeat("x+", ""), -1, ""},
        {"DeepBrackets", deep, opVariable, ""},
        {"NestedCalls", calls, opSin, ""},
        {"NestedCommas", commas, opMax, "x"},
    };
}

class LongText : public ::testing::TestWithParam<LongRow> {};

// Correctness only: the time is measured in bench/.
TEST_P(LongText, IsDecided) {
    const LongRow& row = GetParam();
    ASSERT_LE(row.text.size(), 255u);
    const Answer a = Whole(row.text);
    if (row.code < 0) {
        EXPECT_FALSE(a.accepted);
        return;
    }
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(a.code, row.code);
    // The second operand shows that the last operator was chosen; for answers without one both
    // sides are empty.
    EXPECT_EQ(a.second, row.second);
}

INSTANTIATE_TEST_SUITE_P(Rows, LongText, ::testing::ValuesIn(LongRows()), RowName<LongRow>);

}  // namespace
