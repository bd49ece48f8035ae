#include "expr/Pars.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <string>

namespace tolvane {

const TFunctionName Functions1[16] = {
    {"cos", opCos},       {"sin", opSin},   {"exp", opExp},       {"ln", opLn},
    {"arctan", opArctan}, {"sqrt", opSqrt}, {"abs", opAbs},       {"heav", opHeav},
    {"ph", opPh},         {"sinh", opSinh}, {"cosh", opCosh},     {"fr", opFr},
    {"tan", opTan},       {"tanh", opTanh}, {"arcsin", opArcsin}, {"arccos", opArccos},
};

const TFunctionName Functions2[10] = {
    {"min", opMin}, {"max", opMax}, {"rn", opRn}, {"arg", opArg}, {"r", opR},
    {"rm", opRm},   {"lt", opLt},   {"le", opLe}, {"eq", opEq},   {"ne", opNe},
};

namespace {

// ---------------------------------------------------------------------------
// Module-wide texts.
std::string formulaText;
std::string variableLetters;
std::string parameterLetters;

// ---------------------------------------------------------------------------
// The memo.  The rules below are written as a search that classifies the
// same ranges over and over; the memo only remembers, per range, what each
// test answered, so that every (test, range) is worked out once per formula.
// An entry is valid while its generation equals the current one, which makes
// forgetting everything a single increment.
enum AtomKind : std::int8_t {
    kUnknown = -1,
    kNone = 0,
    kBracketed,
    kNumber,
    kVariable,
    kParameter,
    kFunction1,
    kFunction2,
};

struct RangeMemo {
    std::uint32_t generation;
    std::int8_t atom;       // AtomKind of the first operand-like test that accepts
    std::int8_t split;      // -1 unknown, 0 refused, 1 accepted
    std::int8_t negation;   // -1 unknown, 0 refused, 1 plain operand, 2 bracketed operand
    std::int8_t arguments;  // SplitArguments: -1 unknown, 0 refused, 1 accepted
    std::uint8_t splitAt;   // position of the operator of an accepted split
    std::uint8_t function;  // index into the name table of an accepted call
    std::uint8_t comma;     // comma of an accepted SplitArguments
};

RangeMemo memo[kMaxFormulaLength + 2][kMaxFormulaLength + 2];  // [start][length]
std::uint32_t generation = 1;

// balanced[start][length]: the range's brackets match.
bool balanced[kMaxFormulaLength + 2][kMaxFormulaLength + 2];

RangeMemo& Entry(int start, int length) {
    RangeMemo& m = memo[start][length];
    if (m.generation != generation) {
        m.generation = generation;
        m.atom = kUnknown;
        m.split = -1;
        m.negation = -1;
        m.arguments = -1;
    }
    return m;
}

// Operators that can only stand between two operands: not at the start of
// a range, not after another operator (there they are signs), and for + and -
// not after E or e (there they are an exponent's sign).  Every accepted
// operand range has all its top-level binary operators of precedence at
// least its own split's, so such an operator of low precedence rules a range
// out as an operand without classifying it.
int binaryPrecedence[kMaxFormulaLength + 2];
// nextBinary[t][a]: the first position after a, at a's bracket depth, that
// holds a binary operator of precedence 1..t; beyond the text when none.
int nextBinary[4][kMaxFormulaLength + 2];
// Whether the letter lists are free of the language's punctuation, which
// lets the cheap checks on a range's first and last character apply.
bool plainLetters = true;

int Precedence(char c);

void ComputeOperatorTables() {
    const int n = static_cast<int>(formulaText.size());
    int depth[kMaxFormulaLength + 2];
    int d = 0;
    for (int c = 1; c <= n; ++c) {
        depth[c] = d;
        const char ch = formulaText[c - 1];
        if (ch == '(')
            ++d;
        else if (ch == ')')
            --d;
    }
    for (int c = 1; c <= n; ++c) {
        const char ch = formulaText[c - 1];
        const int prec = Precedence(ch);
        binaryPrecedence[c] = 0;
        if (prec == 0 || c == 1) continue;
        const char before = formulaText[c - 2];
        if (Precedence(before) != 0) continue;
        if ((ch == '+' || ch == '-') && (before == 'e' || before == 'E')) continue;
        binaryPrecedence[c] = prec;
    }
    // Depths range from -n to n; last[t][depth + n] is the nearest position
    // seen so far (scanning from the right) at that depth.
    static int last[4][2 * kMaxFormulaLength + 3];
    for (int t = 1; t <= 3; ++t)
        for (int k = 0; k <= 2 * n + 2; ++k) last[t][k] = n + 1;
    for (int c = n; c >= 1; --c) {
        const int slot = depth[c] + n + 1;
        for (int t = 1; t <= 3; ++t) {
            nextBinary[t][c] = last[t][slot];
            if (binaryPrecedence[c] != 0 && binaryPrecedence[c] <= t) last[t][slot] = c;
        }
    }
    plainLetters = true;
    for (const std::string* letters : {&variableLetters, &parameterLetters})
        for (char ch : *letters)
            if (std::strchr("+-*/^(),", ch) && ch != '\0') plainLetters = false;
}

void ComputeBalance() {
    const int n = static_cast<int>(formulaText.size());
    for (int s = 1; s <= n + 1; ++s) {
        balanced[s][0] = true;
        int depth = 0;
        bool closedTooMany = false;
        for (int len = 1; s + len - 1 <= n; ++len) {
            const char c = formulaText[s + len - 2];
            if (c == '(')
                ++depth;
            else if (c == ')' && --depth < 0)
                closedTooMany = true;
            balanced[s][len] = !closedTooMany && depth == 0;
        }
    }
}

inline char At(int position) { return formulaText[position - 1]; }

int Precedence(char c) {
    switch (c) {
        case '+':
        case '-':
            return 1;
        case '*':
        case '/':
            return 2;
        case '^':
            return 3;
        default:
            return 0;
    }
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------------------
// Number form: [sign] digits [. digits] [(E|e) [sign] digit digits*], at least
// one character after the sign; "pi" and "Pi" are pi.  Literals beyond the
// extended range are not numbers: no infinity may enter a formula.
bool ParseNumber(int start, int length, TValue* value) {
    if (length == 2 && (At(start) == 'p' || At(start) == 'P') && At(start + 1) == 'i') {
        if (value) *value = PiValue;
        return true;
    }
    int i = start;
    const int end = start + length;
    bool negative = false;
    if (i < end && (At(i) == '+' || At(i) == '-')) {
        negative = At(i) == '-';
        ++i;
    }
    if (i >= end) return false;
    const int intStart = i;
    while (i < end && IsDigit(At(i))) ++i;
    const int intEnd = i;
    int fracStart = i, fracEnd = i;
    if (i < end && At(i) == '.') {
        ++i;
        fracStart = i;
        while (i < end && IsDigit(At(i))) ++i;
        fracEnd = i;
    }
    int expStart = -1, expEnd = -1;
    if (i < end && (At(i) == 'E' || At(i) == 'e')) {
        ++i;
        expStart = i;
        if (i < end && (At(i) == '+' || At(i) == '-')) ++i;
        const int digitsStart = i;
        while (i < end && IsDigit(At(i))) ++i;
        if (i == digitsStart) return false;
        expEnd = i;
    }
    if (i != end) return false;
    if (!value) return true;

    // Build a plain literal for the C-locale conversion; empty digit runs
    // count as a mantissa of 0.
    char buffer[kMaxFormulaLength + 8];
    int b = 0;
    if (negative) buffer[b++] = '-';
    if (intEnd == intStart && fracEnd == fracStart) buffer[b++] = '0';
    for (int k = intStart; k < intEnd; ++k) buffer[b++] = At(k);
    if (fracEnd > fracStart) {
        buffer[b++] = '.';
        for (int k = fracStart; k < fracEnd; ++k) buffer[b++] = At(k);
    }
    if (expStart >= 0) {
        buffer[b++] = 'e';
        for (int k = expStart; k < expEnd; ++k) buffer[b++] = At(k);
    }
    buffer[b] = '\0';
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const TValue v = strtold_l(buffer, nullptr, cLocale);
    if (!std::isfinite(v)) return false;
    *value = v;
    return true;
}

bool NumberForm(int start, int length) {
    // Literal beyond the extended range: only the conversion can tell.
    TValue v;
    return ParseNumber(start, length, &v);
}

int LetterIndex(const std::string& letters, int start, int length) {
    if (length != 1) return 0;
    const std::size_t k = letters.find(At(start));
    return k == std::string::npos ? 0 : static_cast<int>(k) + 1;
}

bool Accepts(int start, int length);
bool Splits(int start, int length);
int Negates(int start, int length);
AtomKind Atom(int start, int length);
bool Arguments(int start, int length);

// Whether the range starts with a function name of the table followed by
// "(" and ends with ")"; gives the inner range.
bool CallShape(int start, int length, const char* name, int& innerStart, int& innerLength) {
    const int k = static_cast<int>(std::strlen(name));
    if (length < k + 2) return false;
    if (formulaText.compare(start - 1, k, name) != 0) return false;
    if (At(start + k) != '(' || At(start + length - 1) != ')') return false;
    innerStart = start + k + 1;
    innerLength = length - k - 2;
    return true;
}

// The operand-like tests that every row of the operator table admits alike:
// bracketed, number, variable, parameter, one- and two-argument calls.  The
// first that accepts, in Classify's order.
AtomKind Atom(int start, int length) {
    RangeMemo& m = Entry(start, length);
    if (m.atom != kUnknown) return static_cast<AtomKind>(m.atom);
    AtomKind kind = kNone;
    if (length >= 2 && At(start) == '(' && At(start + length - 1) == ')' && Accepts(start + 1, length - 2)) {
        kind = kBracketed;
    } else if (length > 0 && NumberForm(start, length)) {
        kind = kNumber;
    } else if (LetterIndex(variableLetters, start, length)) {
        kind = kVariable;
    } else if (LetterIndex(parameterLetters, start, length)) {
        kind = kParameter;
    } else {
        int s, n;
        for (int f = 0; f < static_cast<int>(std::size(Functions1)) && kind == kNone; ++f) {
            if (CallShape(start, length, Functions1[f].Name, s, n) && Accepts(s, n)) {
                kind = kFunction1;
                Entry(start, length).function = static_cast<std::uint8_t>(f);
            }
        }
        for (int f = 0; f < static_cast<int>(std::size(Functions2)) && kind == kNone; ++f) {
            if (CallShape(start, length, Functions2[f].Name, s, n) && Arguments(s, n)) {
                kind = kFunction2;
                Entry(start, length).function = static_cast<std::uint8_t>(f);
            }
        }
    }
    Entry(start, length).atom = kind;
    return kind;
}

// SplitArguments: commas from left to right; one in the first position is
// passed over, one in the last position refuses; both sides must be accepted.
bool Arguments(int start, int length) {
    RangeMemo& m = Entry(start, length);
    if (m.arguments >= 0) return m.arguments == 1;
    bool found = false;
    std::uint8_t comma = 0;
    for (int c = start; c < start + length; ++c) {
        if (At(c) != ',') continue;
        if (c == start) continue;
        if (c == start + length - 1) break;
        if (Accepts(start, c - start) && Accepts(c + 1, start + length - 1 - c)) {
            found = true;
            comma = static_cast<std::uint8_t>(c);
            break;
        }
    }
    RangeMemo& e = Entry(start, length);
    e.arguments = found ? 1 : 0;
    e.comma = comma;
    return found;
}

// Split precedence of an accepted split; 0 when the range does not split.
int SplitPrecedence(int start, int length) {
    return Splits(start, length) ? Precedence(At(memo[start][length].splitAt)) : 0;
}

// No operand ends with an operator, "(" or ",", nor begins with "*", "/",
// "^", ")" or ",", unless a letter list gives such a character a meaning.
inline bool CanBeOperand(int start, int length) {
    if (!plainLetters) return true;
    const char first = At(start);
    const char last = At(start + length - 1);
    switch (last) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case '(':
        case ',':
            return false;
        default:
            break;
    }
    switch (first) {
        case '*':
        case '/':
        case '^':
        case ')':
        case ',':
            return false;
        default:
            return true;
    }
}

// An operand is admissible on the left of an operator of precedence p when
// it is operand-like, a negation (p of 1 or 2), or a split of precedence at
// least p; on the right when it is operand-like or a split of precedence
// above p.  Together these make every operator group from the left and a
// minus after an operator a number's sign only.
bool AdmissibleRight(int start, int length, int p) {
    if (Atom(start, length) != kNone) return true;
    return SplitPrecedence(start, length) > p;
}

bool AdmissibleLeft(int start, int length, int p) {
    if (Atom(start, length) != kNone) return true;
    if (p <= 2 && Negates(start, length)) return true;
    return SplitPrecedence(start, length) >= p;
}

// SplitOperator: the first operator, from the left, whose two sides are
// non-empty, balanced and admissible.
bool Splits(int start, int length) {
    RangeMemo& m = Entry(start, length);
    if (m.split >= 0) return m.split == 1;
    bool found = false;
    int at = 0;
    for (int p = start; p < start + length; ++p) {
        const int prec = Precedence(At(p));
        if (prec == 0) continue;
        const int leftLength = p - start;
        const int rightLength = start + length - 1 - p;
        if (leftLength == 0 || rightLength == 0) continue;
        if (!balanced[start][leftLength] || !balanced[p + 1][rightLength]) continue;
        // Necessary conditions first, on both sides; then the full tests,
        // the right side first since it is usually the cheaper to refuse.
        if (!CanBeOperand(start, leftLength) || !CanBeOperand(p + 1, rightLength)) continue;
        if (nextBinary[prec][p + 1] <= start + length - 1) continue;
        if (prec >= 2 && nextBinary[prec - 1][start] < p) continue;
        if (AdmissibleRight(p + 1, rightLength, prec) && AdmissibleLeft(start, leftLength, prec)) {
            found = true;
            at = p;
            break;
        }
    }
    RangeMemo& e = Entry(start, length);
    e.split = found ? 1 : 0;
    e.splitAt = static_cast<std::uint8_t>(at);
    return found;
}

// IsNegation: a leading "-" before a bracketed range, a variable, a
// parameter, a call, a number, or a product, quotient or power.  Never
// before another negation, and never before a sum.
int Negates(int start, int length) {
    RangeMemo& m = Entry(start, length);
    if (m.negation >= 0) return m.negation;
    int answer = 0;
    if (length >= 2 && At(start) == '-') {
        const AtomKind kind = Atom(start + 1, length - 1);
        if (kind == kBracketed)
            answer = 2;
        else if (kind != kNone)
            answer = 1;
        else if (SplitPrecedence(start + 1, length - 1) >= 2)
            answer = 1;
    }
    Entry(start, length).negation = static_cast<std::int8_t>(answer);
    return answer;
}

// Classify's acceptance without the answer's fields.
bool Accepts(int start, int length) {
    if (length <= 0) return false;
    if (!balanced[start][length]) return false;
    return Atom(start, length) != kNone || Splits(start, length) || Negates(start, length) != 0;
}

void SetRanges(TRangeInfo& info, int s1, int l1, int s2, int l2) {
    info.Start1 = static_cast<std::uint8_t>(s1);
    info.Length1 = static_cast<std::uint8_t>(l1);
    info.Start2 = static_cast<std::uint8_t>(s2);
    info.Length2 = static_cast<std::uint8_t>(l2);
}

bool InRange(int start, int length) {
    const int n = static_cast<int>(formulaText.size());
    return start >= 1 && length >= 0 && start + length - 1 <= n && start <= n + 1;
}

// Fill in the answers of the tests from the memo.
void FillSplit(int start, int length, TRangeInfo& info, int& precedence) {
    const int p = memo[start][length].splitAt;
    const char op = At(p);
    precedence = Precedence(op);
    SetRanges(info, start, p - start, p + 1, start + length - 1 - p);
    info.Arity = 2;
    switch (op) {
        case '+':
            info.OpCode = opAdd;
            break;
        case '-':
            info.OpCode = opSubtract;
            break;
        case '*':
            info.OpCode = opMultiply;
            break;
        case '/':
            info.OpCode = opDivide;
            break;
        default: {
            // Exponent rule: an unbracketed integral number picks a special
            // power (2, 3, 4 multiply out; other integers take repeated
            // multiplication); anything else is a general power.
            TValue e;
            const int rs = p + 1, rl = start + length - 1 - p;
            if (ParseNumber(rs, rl, &e) && e == std::trunc(e)) {
                if (e == 2)
                    info.OpCode = opSquare;
                else if (e == 3)
                    info.OpCode = opCube;
                else if (e == 4)
                    info.OpCode = opFourth;
                else
                    info.OpCode = opIntPower;
            } else {
                info.OpCode = opPower;
            }
        }
    }
}

void FillNegation(int start, int length, TRangeInfo& info) {
    if (memo[start][length].negation == 2)
        SetRanges(info, start + 2, length - 3, 1, 1);
    else
        SetRanges(info, start + 1, length - 1, 1, 1);
    info.OpCode = opNegate;
    info.Arity = 1;
}

void FillFunction1(int start, int length, TRangeInfo& info) {
    const TFunctionName& f = Functions1[memo[start][length].function];
    const int k = static_cast<int>(std::strlen(f.Name));
    SetRanges(info, start + k + 1, length - k - 2, 1, 1);
    info.OpCode = f.OpCode;
    info.Arity = 1;
}

void FillFunction2(int start, int length, TRangeInfo& info) {
    const TFunctionName& f = Functions2[memo[start][length].function];
    const int k = static_cast<int>(std::strlen(f.Name));
    const int s = start + k + 1, n = length - k - 2;
    const int c = memo[s][n].comma;
    SetRanges(info, s, c - s, c + 1, s + n - 1 - c);
    info.OpCode = f.OpCode;
    info.Arity = 2;
}

}  // namespace

// ---------------------------------------------------------------------------
void RemoveBlanks(std::string& text) {
    std::size_t k;
    while ((k = text.find(' ')) != std::string::npos) text.erase(k, 1);
}

void SetRecogniserTexts(const std::string& formula, const std::string& variables, const std::string& parameters) {
    formulaText = formula.substr(0, kMaxFormulaLength);
    RemoveBlanks(formulaText);
    variableLetters = variables.substr(0, kVariableCount);
    parameterLetters = parameters.substr(0, kParameterCount);
    ++generation;
    ComputeBalance();
    ComputeOperatorTables();
}

const std::string& FormulaText() { return formulaText; }
const std::string& VariableLetters() { return variableLetters; }
const std::string& ParameterLetters() { return parameterLetters; }

// A range is balanced when no prefix closes more brackets than it opened and
// the counts are equal at its end.
bool IsBalanced(int start, int length) {
    if (!InRange(start, length)) return false;
    return balanced[start][length];
}

// Classify: the first of these that accepts decides: empty and unbalanced
// ranges are refused; then bracketed, number, variable, parameter, operator,
// negation, one-argument call, two-argument call.
bool Classify(int start, int length, TRangeInfo& info) {
    if (length <= 0 || !InRange(start, length)) return false;
    if (!balanced[start][length]) return false;
    switch (Atom(start, length)) {
        case kBracketed:
            return Classify(start + 1, length - 2, info);
        case kNumber:
            return IsNumber(start, length, info);
        case kVariable:
            return IsVariable(start, length, info);
        case kParameter:
            return IsParameter(start, length, info);
        default:
            break;
    }
    int precedence;
    if (SplitOperator(start, length, info, precedence)) return true;
    if (IsNegation(start, length, info)) return true;
    if (IsFunction1(start, length, info)) return true;
    if (IsFunction2(start, length, info)) return true;
    return false;
}

// IsBracketed: "(" first, ")" last, and Classify accepts what lies between;
// the answer is that inner answer.
bool IsBracketed(int start, int length, TRangeInfo& info) {
    if (length < 2 || !InRange(start, length)) return false;
    if (At(start) != '(' || At(start + length - 1) != ')') return false;
    return Classify(start + 1, length - 2, info);
}

bool IsNumber(int start, int length, TRangeInfo& info) {
    if (length <= 0 || !InRange(start, length)) return false;
    TValue v;
    if (!ParseNumber(start, length, &v)) return false;
    info.OpCode = opNumber;
    info.Arity = 0;
    info.Value = v;
    return true;
}

bool IsVariable(int start, int length, TRangeInfo& info) {
    if (!InRange(start, length)) return false;
    const int k = LetterIndex(variableLetters, start, length);
    if (!k) return false;
    info.OpCode = opVariable;
    info.Arity = 0;
    info.VarIndex = static_cast<std::uint16_t>(k);
    return true;
}

bool IsParameter(int start, int length, TRangeInfo& info) {
    if (!InRange(start, length)) return false;
    const int k = LetterIndex(parameterLetters, start, length);
    if (!k) return false;
    info.OpCode = opParameter;
    info.Arity = 0;
    info.ParIndex = static_cast<std::uint16_t>(k);
    return true;
}

bool SplitOperator(int start, int length, TRangeInfo& info, int& precedence) {
    if (length <= 0 || !InRange(start, length) || !Splits(start, length)) return false;
    FillSplit(start, length, info, precedence);
    return true;
}

bool IsNegation(int start, int length, TRangeInfo& info) {
    if (length <= 0 || !InRange(start, length) || !Negates(start, length)) return false;
    FillNegation(start, length, info);
    return true;
}

bool IsFunction1(int start, int length, TRangeInfo& info) {
    if (length <= 0 || !InRange(start, length) || Atom(start, length) != kFunction1) return false;
    FillFunction1(start, length, info);
    return true;
}

bool IsFunction2(int start, int length, TRangeInfo& info) {
    if (length <= 0 || !InRange(start, length) || Atom(start, length) != kFunction2) return false;
    FillFunction2(start, length, info);
    return true;
}

bool SplitArguments(int start, int length, TRangeInfo& info) {
    if (length <= 0 || !InRange(start, length) || !Arguments(start, length)) return false;
    const int c = memo[start][length].comma;
    SetRanges(info, start, c - start, c + 1, start + length - 1 - c);
    return true;
}

}  // namespace tolvane
