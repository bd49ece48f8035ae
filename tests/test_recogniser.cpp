// The recogniser: which texts belong to the formula language and what each
// accepted text is at its top level.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "expr/Pars.h"
#include "recogniser_reference.h"

using namespace tolvane;

namespace {

// Holds copies of the operand texts rather than positions, because the recogniser keeps one
// formula at a time and the next call to Whole replaces it. A refused formula leaves the fields at
// these defaults.
struct Answer {
    bool accepted = false;
    int code = -1;
    std::string first, second;  // texts of the operand ranges
    TValue value = 0;
    int var = 0, par = 0;
};

// Loads the texts into the recogniser's shared state and classifies the complete formula. The
// length comes from FormulaText(), not from the argument, since the stored text can be shorter: "2
// 3" is held without its blank and reads as 23. A formula of blanks thus asks about a range of
// length 0, which has to be refused.
Answer Whole(const std::string& formula, const std::string& vars = "xyz",
             const std::string& pars = "abcdef") {
    SetRecogniserTexts(formula, vars, pars);
    TRangeInfo info{};
    Answer a;
    a.accepted = Classify(1, static_cast<int>(FormulaText().size()), info);
    if (!a.accepted) return a;
    a.code = info.OpCode;
    // Ranges count characters from 1 and substr from 0, hence the -1. For "x-y-z" the first
    // operand has start 1 and length 3, giving "x-y"; the second has start 5 and length 1, giving
    // "z".
    if (info.Arity >= 1) a.first = FormulaText().substr(info.Start1 - 1, info.Length1);
    if (info.Arity == 2) a.second = FormulaText().substr(info.Start2 - 1, info.Length2);
    // Value, VarIndex and ParIndex are each copied just for the code they belong to: 1 is a
    // number, 0 a variable, 2 a parameter. With another code the answer keeps its 0, so a test
    // that sees a non-zero value, var or par has also seen the right code.
    if (info.OpCode == 1) a.value = info.Value;
    if (info.OpCode == 0) a.var = info.VarIndex;
    if (info.OpCode == 2) a.par = info.ParIndex;
    return a;
}

// One formula with its expected top-level split. An operation with one operand, a number or a
// letter leaves the unused operand texts empty, and Whole then returns empty strings to match. In
// refused rows the operand columns are not compared.
struct Row {
    const char* name;
    const char* formula;
    int code;  // -1: refused
    const char* first;
    const char* second;
};

// Grouping, precedence, negation and signs, calls.
const Row kRows[] = {
    {"minus groups from the left", "x-y-z", 6, "x-y", "z"},
    {"divide then multiply", "x/y*z", 7, "x/y", "z"},
    {"product binds tighter", "x+y*z", 5, "x", "y*z"},
    {"power groups from the left", "2^3^2", 17, "2^3", "2"},
    {"negated power", "-x^2", 4, "x^2", ""},
    {"negation is a left operand of *", "-x*y", 7, "-x", "y"},
    {"negated power plus", "-x^2+4", 5, "-x^2", "4"},
    {"signed number squared", "-2^2", 17, "-2", "2"},
    {"negation of a signed number", "--2", 4, "-2", ""},
    {"negated negation", "--x", -1, "", ""},
    {"negated brackets lose them", "-(x+y)", 4, "x+y", ""},
    {"lone minus", "-", -1, "", ""},
    {"plus sign on a number", "+2", 1, "", ""},
    {"plus is never unary", "+x", -1, "", ""},
    {"sign after an operator", "x*-2", 7, "x", "-2"},
    {"minus before a letter after an operator", "x*-y", -1, "", ""},
    {"bracketed negation after an operator", "x*(-y)", 7, "x", "(-y)"},
    {"x+-y", "x+-y", -1, "", ""},
    {"x^-y", "x^-y", -1, "", ""},
    {"x--2", "x--2", 6, "x", "-2"},
    {"exponent 2.0", "x^2.0", 17, "x", "2.0"},
    {"exponent +2", "x^+2", 17, "x", "+2"},
    {"exponent 3", "x^3", 18, "x", "3"},
    {"exponent 4", "x^4", 19, "x", "4"},
    {"exponent 5", "x^5", 9, "x", "5"},
    {"exponent 0", "x^0", 9, "x", "0"},
    {"exponent -1", "x^-1", 9, "x", "-1"},
    {"exponent 1e1 is integral", "x^1e1", 9, "x", "1e1"},
    {"exponent 0.5", "x^0.5", 10, "x", "0.5"},
    {"exponent pi", "x^pi", 10, "x", "pi"},
    {"exponent variable", "x^y", 10, "x", "y"},
    {"bracketed exponent", "x^(2)", 10, "x", "(2)"},
    {"bracketed negative exponent", "x^(-1)", 10, "x", "(-1)"},
    {"1-e: parameter e", "1-e", 6, "1", "e"},
    {"x*e-1: number e-1", "x*e-1", 7, "x", "e-1"},
    {"2x", "2x", -1, "", ""},
    {"x(y)", "x(y)", -1, "", ""},
    {"(x)(y)", "(x)(y)", -1, "", ""},
    {"(x+1)(x-1)", "(x+1)(x-1)", -1, "", ""},
    {"name without brackets", "sinx", -1, "", ""},
    {"case sensitive names", "Sin(x)", -1, "", ""},
    {"cot is no name", "cot(x)", -1, "", ""},
    {"sin(x)^2", "sin(x)^2", 17, "sin(x)", "2"},
    {"sinh found after sin", "sinh(x)", 27, "x", ""},
    {"tanh", "tanh(x)", 37, "x", ""},
    {"arccos", "arccos(x)", 39, "x", ""},
    {"heav", "heav(x)", 23, "x", ""},
    {"max", "max(x,2)", 21, "x", "2"},
    {"nested call splits on its own comma", "min(max(x,1),2)", 22, "max(x,1)", "2"},
    {"r before rm", "rm(x,1)", 30, "x", "1"},
    {"r", "r(3,4)", 29, "3", "4"},
    {"three arguments", "min(x,y,z)", -1, "", ""},
    {"empty first argument", "min(,x)", -1, "", ""},
    {"empty second argument", "min(x,)", -1, "", ""},
    {"brackets around operands", "(x)+(y)", 5, "(x)", "(y)"},
    {"empty brackets", "()", -1, "", ""},
    {"empty call", "sin()", -1, "", ""},
    {"empty formula", "", -1, "", ""},
    {"blanks only", "   ", -1, "", ""},
    {"blanks join letters", "x y", -1, "", ""},
    {"unbalanced", "(x", -1, "", ""},
    {"closing first", ")x(", -1, "", ""},
    {"tab is refused", "x\t+1", -1, "", ""},
    {"one-byte letter outside the language", "\xe9", -1, "", ""},
    {"PI", "PI", -1, "", ""},
    {"a comma at top level", "x,y", -1, "", ""},
};

// Runs with the default letters, so "e" is both the fifth parameter and the exponent mark of a
// number; the rows "1-e" and "x*e-1" pin down which reading wins.
TEST(Recogniser, WholeFormulaTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const Answer a = Whole(row.formula);
        if (row.code < 0) {
            EXPECT_FALSE(a.accepted) << row.formula;
            continue;
        }
        // Operands of a refused formula would be meaningless, so this stops the test, while a
        // wrong code or operand lets the remaining rows run.
        ASSERT_TRUE(a.accepted) << row.formula;
        EXPECT_EQ(a.code, row.code) << row.formula;
        EXPECT_EQ(a.first, row.first) << row.formula;
        EXPECT_EQ(a.second, row.second) << row.formula;
    }
}

// Digits may be missing before the exponent mark or around the point: "e5" and "." both read as 0.
// An exponent too small for the type gives 0 as well, as in "1e-5000", whereas one too large,
// "1e5000" below, is no number at all.
TEST(Recogniser, NumbersAndTheirValues) {
    struct N { const char* text; TValue value; };
    const N numbers[] = {
        {"2", 2}, {"+2", 2}, {"2 3", 23}, {".", 0}, {"e5", 0}, {"E2", 0}, {"e-1", 0},
        {"1.5", 1.5L}, {"1.", 1}, {".25", 0.25L}, {"1e3", 1000}, {"1E+3", 1000}, {"2.5e-1", 0.25L},
        {"-0.5", -0.5L}, {"1e-5000", 0},
    };
    for (const N& n : numbers) {
        SCOPED_TRACE(n.text);
        const Answer a = Whole(n.text);
        ASSERT_TRUE(a.accepted);
        EXPECT_EQ(a.code, 1);
        EXPECT_EQ(a.value, n.value);
    }
    // -e3 is a negative zero.
    const Answer negZero = Whole("-e3");
    ASSERT_TRUE(negZero.accepted);
    EXPECT_EQ(negZero.value, 0);
    // Negative zero compares equal to 0, so the sign has to be tested separately.
    EXPECT_TRUE(std::signbit(negZero.value));
    // The literal of 0.1 is the extended value nearest to it, not a double's.
    EXPECT_EQ(Whole("0.1").value, 0.1L);
    // pi: sign 0, exponent 0x4000, mantissa 0xC90FDAA22168C235.
    for (const char* text : {"pi", "Pi", "(pi)"}) {
        const Answer a = Whole(text);
        ASSERT_TRUE(a.accepted) << text;
        // Since the value is copied for code 1 alone, a match for "(pi)" also shows that brackets
        // around a whole formula are dropped.
        EXPECT_EQ(a.value, 0xC90FDAA22168C235p-62L) << text;
    }
    // These must not be read as numbers, which is weaker than being refused: "e" is accepted, but
    // as parameter 5 with code 2.
    for (const char* text : {"e", "1e", "1e+", "-", "+", "1.2.3", "1e2e3", "2-", "1e5000"}) {
        EXPECT_FALSE(Whole(text).accepted && Whole(text).code == 1) << text;
    }
}

TEST(Recogniser, LettersFollowTheirLists) {
    // A letter in both lists is a variable.
    Answer a = Whole("b", "xb", "abcdef");
    ASSERT_TRUE(a.accepted);
    // The letter b stands second in both lists, so its index cannot tell which list was used; the
    // code does.
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.var, 2);
    a = Whole("e");
    EXPECT_EQ(a.code, 2);
    // Indices count from 1, so e, fifth in "abcdef", gives 5.
    EXPECT_EQ(a.par, 5);
    // With the variable letters x alone, y is no letter at all...
    EXPECT_FALSE(Whole("y", "x", "abcdef").accepted);
    EXPECT_FALSE(Whole("x*y", "x", "abcdef").accepted);
    // ...unless it names a parameter.
    a = Whole("y", "x", "y");
    EXPECT_EQ(a.code, 2);
    // A digit as a variable letter still reads as a number.
    EXPECT_EQ(Whole("2", "2", "").code, 1);
    // The lists are cut to 3 and 6 letters.
    EXPECT_FALSE(Whole("w", "xyzw", "").accepted);
    // The seventh letter is dropped while the sixth, f, keeps its index in the next check.
    EXPECT_FALSE(Whole("g", "", "abcdefg").accepted);
    EXPECT_EQ(Whole("f", "", "abcdefg").par, 6);
    // The letters are replaced whole by each new formula.
    Whole("x*y", "xyz", "");
    // The text is the same as in the call before and just the letters differ, so an answer
    // remembered from that call would wrongly accept it.
    EXPECT_FALSE(Whole("x*y", "x", "").accepted);
}

// Walks the recogniser's own tables, so a new function is covered once it is listed there. This
// proves that each name leads to its listed code and takes the listed number of operands; the
// codes themselves are pinned, for some names, by kRows.
TEST(Recogniser, EveryFunctionNameWithItsCode) {
    for (const auto& f : Functions1) {
        const Answer a = Whole(std::string(f.Name) + "(x)");
        ASSERT_TRUE(a.accepted) << f.Name;
        EXPECT_EQ(a.code, f.OpCode) << f.Name;
        EXPECT_EQ(a.first, "x");
        EXPECT_FALSE(Whole(std::string(f.Name) + "(x,1)").accepted) << f.Name;
    }
    for (const auto& f : Functions2) {
        const Answer a = Whole(std::string(f.Name) + "(x,1)");
        ASSERT_TRUE(a.accepted) << f.Name;
        EXPECT_EQ(a.code, f.OpCode) << f.Name;
        EXPECT_FALSE(Whole(std::string(f.Name) + "(x)").accepted) << f.Name;
    }
}

TEST(Recogniser, BalanceAndBlanks) {
    SetRecogniserTexts("(x)+(y)", "xyz", "abcdef");
    EXPECT_TRUE(IsBalanced(1, 7));
    // The arguments are a start and a length. This range holds one bracket of each kind, so
    // counting them is not enough: the closing one comes first.
    EXPECT_FALSE(IsBalanced(2, 5));  // x)+(y
    // An empty range counts as balanced, though an empty formula is refused.
    EXPECT_TRUE(IsBalanced(1, 0));
    std::string text = " a\tb  c ";
    // Works in place and removes spaces but not tabs, which is why "x\t+1" is still refused in the
    // table above.
    RemoveBlanks(text);
    EXPECT_EQ(text, "a\tbc");
}

// The memoised recogniser against the plain rules, on every range of every
// text over a small alphabet, and on random texts of the language's tokens.
void ExpectSameAsReference(const std::string& formula, const std::string& vars,
                           const std::string& pars) {
    SetRecogniserTexts(formula, vars, pars);
    // The reference gets the texts as the recogniser stored them, after blanks are removed and the
    // letter lists cut, so those steps are not compared here.
    const reference::Texts t{FormulaText(), VariableLetters(), ParameterLetters()};
    const int n = static_cast<int>(t.formula.size());
    // Visits each non-empty range: a text of 3 characters has 3 + 2 + 1 = 6. The texts are loaded
    // once for all of them, so answers remembered from earlier ranges are put to use in later
    // ones.
    for (int s = 1; s <= n; ++s) {
        for (int l = 1; s + l - 1 <= n; ++l) {
            TRangeInfo got{}, want{};
            const bool g = Classify(s, l, got);
            const bool w = reference::Classify(t, s, l, want);
            ASSERT_EQ(g, w) << '"' << formula << "\" range " << s << "," << l;
            // Both sides refused, so the contents of the two results do not matter.
            if (!g) continue;
            ASSERT_EQ(got.OpCode, want.OpCode) << formula << " " << s << "," << l;
            ASSERT_EQ(got.Arity, want.Arity) << formula;
            if (got.Arity >= 1) {
                ASSERT_EQ(got.Start1, want.Start1) << formula << " " << s << "," << l;
                ASSERT_EQ(got.Length1, want.Length1) << formula << " " << s << "," << l;
            }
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
    const std::string alphabet = "x-+*^()2e";
    for (int length = 1; length <= 5; ++length) {
        // An odometer over the alphabet, one digit per character. The 9 characters give 9 + 81 +
        // 729 + 6561 + 59049 = 66429 texts of up to 5 characters.
        std::vector<int> digits(length, 0);
        for (;;) {
            std::string text;
            for (int d : digits) text += alphabet[d];
            ExpectSameAsReference(text, "xyz", "abcdef");
            // A failed ASSERT leaves just the helper that contains it, so the caller has to stop
            // by itself.
            if (HasFatalFailure()) return;
            // Steps to the next text: a digit that reaches 9 returns to 0 and carries to its
            // right. "ex" has digits 8,0, which become 0,1, or "x-". When the carry runs past the
            // last digit, all texts of this length are done.
            int k = 0;
            while (k < length && ++digits[k] == static_cast<int>(alphabet.size())) digits[k++] = 0;
            if (k == length) break;
        }
    }
}

TEST(RecogniserCrossCheck, RandomTokenTexts) {
    // Tokens listed twice are drawn twice as often. Five tokens open a bracket and only ")" closes
    // one.
    const std::vector<std::string> tokens = {
        "x", "y", "a", "e", "2", ".", "1e2", "pi", "-", "-", "+", "*", "/", "^", "(", ")",
        ")", "sin(", "max(", "rm(", ",", "ln(", "E",
    };
    // The fixed seed and the plain remainders below give the same texts on each platform and run,
    // so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(rng() % 9);
        for (int k = 0; k < count; ++k) text += tokens[rng() % tokens.size()];
        // Skipped after its draws are made, so changing this limit leaves the other texts as they
        // are.
        if (text.size() > 16) continue;
        ExpectSameAsReference(text, "xy", "abcdef");
        if (HasFatalFailure()) return;
        // Letter lists that give punctuation a meaning turn off the
        // recogniser's shortcuts on first and last characters.
        ExpectSameAsReference(text, "x+,", "-*(e");
        if (HasFatalFailure()) return;
    }
}

// Shapes of 255 characters that make the plain rules search the most.
std::vector<std::string> LongTexts() {
    // Repeats the unit while it still fits in 255 characters together with the tail: "x+" fits 127
    // times and the tail "x" makes exactly 255.
    auto repeat = [](const std::string& unit, const std::string& tail) {
        std::string s;
        while (s.size() + unit.size() + tail.size() <= 255) s += unit;
        return (s + tail).substr(0, 255);
    };
    std::vector<std::string> texts = {
        repeat("x+", "x"), repeat("x^", "x"), repeat("x*", "x"), repeat("---.", ""),
        repeat("-.", ""), repeat("-1-", "1"), repeat("2^-", "2"),
    };
    // Becomes entry 7, which LongTextsAreDecided picks by index; a shape inserted before it would
    // shift that index.
    std::string deep(127, '(');
    deep += "x" + std::string(127, ')');
    texts.push_back(deep);
    // Stops at 124 characters, that is 31 calls of 4 characters each, so size / 4 closing brackets
    // balance them.
    std::string calls;
    while (calls.size() + 6 < 128) calls += "sin(";
    texts.push_back(calls + "x" + std::string(calls.size() / 4, ')'));
    // Each round adds 7 characters, from 1 up to 253, which nests 36 calls in one another's first
    // operand.
    std::string commas = "x";
    while (commas.size() + 8 <= 255) commas = "max(" + commas + ",x)";
    texts.push_back(commas);
    return texts;
}

TEST(Recogniser, LongTextsAreDecided) {
    // Correctness only: the time is measured in bench/.
    for (const std::string& text : LongTexts()) {
        SCOPED_TRACE(text.substr(0, 20));
        SetRecogniserTexts(text, "xyz", "abcdef");
        TRangeInfo info{};
        // The verdict is ignored: the loop asks just that the call returns for each shape.
        Classify(1, static_cast<int>(FormulaText().size()), info);
    }
    EXPECT_TRUE(Whole(LongTexts()[0]).accepted);
    EXPECT_EQ(Whole(LongTexts()[0]).code, 5);
    EXPECT_TRUE(Whole(LongTexts()[7]).accepted);
    // All 127 pairs of brackets are dropped, down to the variable x.
    EXPECT_EQ(Whole(LongTexts()[7]).code, 0);
}

}  // namespace
