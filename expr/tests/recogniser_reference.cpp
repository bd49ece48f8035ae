/*
 * Decides whether a range of a formula belongs to the language and, if so, which operation stands
 * at its top and where its operands lie. Classify tries the rules in a fixed order, and the rules
 * call it or each other on shorter pieces of the text, so the recursion ends at numbers and
 * letters or in a refusal. Positions count from 1 and a range is a start and a length. The answer
 * is written to info when a rule accepts.
 */
#include "recogniser_reference.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace reference {
namespace {

using tolvane::TRangeInfo;
using tolvane::TValue;

char At(const Texts& t, int p) { return t.formula[p - 1]; }

// Equal counts are not enough: in x)+(y the closing bracket comes first and is refused at once. An
// empty range counts as balanced.
bool IsBalanced(const Texts& t, int s, int l) {
    int open = 0, close = 0;
    for (int p = s; p < s + l; ++p) {
        if (At(t, p) == '(') ++open;
        if (At(t, p) == ')' && ++close > open) return false;
    }
    return open == close;
}

void Ranges(TRangeInfo& info, int s1, int l1, int s2, int l2) {
    info.Start1 = s1;
    info.Length1 = l1;
    info.Start2 = s2;
    info.Length2 = l2;
}

bool IsNumber(const Texts& t, int s, int l, TRangeInfo& info) {
    if (l <= 0) return false;
    const std::string r = t.formula.substr(s - 1, l);
    if (r == "pi" || r == "Pi") {
        info.OpCode = 1;
        info.Arity = 0;
        info.Value = tolvane::PiValue;
        return true;
    }
    std::size_t i = 0;
    std::string lit;
    if (r[i] == '+' || r[i] == '-') lit += r[i++];
    if (i == r.size()) return false;
    std::string mant;
    while (i < r.size() && isdigit(static_cast<unsigned char>(r[i]))) mant += r[i++];
    if (i < r.size() && r[i] == '.') {
        mant += r[i++];
        while (i < r.size() && isdigit(static_cast<unsigned char>(r[i]))) mant += r[i++];
    }
    // A missing mantissa reads as 0, so e5 becomes 0e5. The text x also gets a 0 here, but is
    // refused below because a character is left over.
    if (mant.empty() || mant == ".") mant = "0";
    lit += mant;
    if (i < r.size() && (r[i] == 'e' || r[i] == 'E')) {
        lit += 'e';
        ++i;
        if (i < r.size() && (r[i] == '+' || r[i] == '-')) lit += r[i++];
        std::size_t digits = 0;
        while (i < r.size() && isdigit(static_cast<unsigned char>(r[i]))) {
            lit += r[i++];
            ++digits;
        }
        if (!digits) return false;
    }
    if (i != r.size()) return false;
    // The C locale makes the point the decimal separator whatever locale the process has set. It
    // is created once and kept.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const TValue v = strtold_l(lit.c_str(), nullptr, c);
    // An overflow such as 1e5000 gives infinity and is refused, while an underflow to zero passes.
    if (!std::isfinite(v)) return false;
    info.OpCode = 1;
    info.Arity = 0;
    info.Value = v;
    return true;
}

bool Letter(const std::string& letters, const Texts& t, int s, int l, int& index) {
    if (l != 1) return false;
    for (std::size_t k = 0; k < letters.size(); ++k)
        if (letters[k] == At(t, s)) {
            index = static_cast<int>(k) + 1;
            return true;
        }
    return false;
}

bool IsVariable(const Texts& t, int s, int l, TRangeInfo& info) {
    int k;
    if (!Letter(t.variables, t, s, l, k)) return false;
    info.OpCode = 0;
    info.Arity = 0;
    info.VarIndex = k;
    return true;
}

bool IsParameter(const Texts& t, int s, int l, TRangeInfo& info) {
    int k;
    if (!Letter(t.parameters, t, s, l, k)) return false;
    info.OpCode = 2;
    info.Arity = 0;
    info.ParIndex = k;
    return true;
}

// The brackets leave no trace: info is the answer for what stands between them, so (x) is the
// variable x.
bool IsBracketed(const Texts& t, int s, int l, TRangeInfo& info) {
    return l >= 2 && At(t, s) == '(' && At(t, s + l - 1) == ')' && Classify(t, s + 1, l - 2, info);
}

bool SplitOperator(const Texts& t, int s, int l, TRangeInfo& info, int& prec);
bool IsNegation(const Texts& t, int s, int l, TRangeInfo& info);
bool IsFunction1(const Texts& t, int s, int l, TRangeInfo& info);
bool IsFunction2(const Texts& t, int s, int l, TRangeInfo& info);

// p is the precedence of the operator the operand stands beside. A left operand may hold an
// operator of equal precedence, a right one must bind tighter, which groups from the left: in
// x-y-z the first minus fails because y-z is no right operand, and the second takes x-y and z.
bool Admissible(const Texts& t, int s, int l, int p, bool left) {
    TRangeInfo tmp{};
    int q;
    if (IsVariable(t, s, l, tmp) || IsNumber(t, s, l, tmp) || IsParameter(t, s, l, tmp) || IsBracketed(t, s, l, tmp))
        return true;
    // A negation may stand left of + - * / but not of ^, so -x^2 finds no split and falls through
    // to the negation of x^2.
    if (left && p <= 2 && IsNegation(t, s, l, tmp)) return true;
    if (SplitOperator(t, s, l, tmp, q) && (left ? q >= p : q > p)) return true;
    return IsFunction1(t, s, l, tmp) || IsFunction2(t, s, l, tmp);
}

bool SplitOperator(const Texts& t, int s, int l, TRangeInfo& info, int& prec) {
    for (int p = s; p < s + l; ++p) {
        const char c = At(t, p);
        const int q = (c == '+' || c == '-') ? 1 : (c == '*' || c == '/') ? 2 : (c == '^') ? 3 : 0;
        if (!q) continue;
        const int ll = p - s, rl = s + l - 1 - p;
        if (!ll || !rl) continue;
        if (!IsBalanced(t, s, ll) || !IsBalanced(t, p + 1, rl)) continue;
        if (!Admissible(t, s, ll, q, true) || !Admissible(t, p + 1, rl, q, false)) continue;
        Ranges(info, s, ll, p + 1, rl);
        info.Arity = 2;
        prec = q;
        if (c == '+')
            info.OpCode = 5;
        else if (c == '-')
            info.OpCode = 6;
        else if (c == '*')
            info.OpCode = 7;
        else if (c == '/')
            info.OpCode = 8;
        else {
            TRangeInfo e{};
            // The exponent is tested as written: 2.0 gives 17, 5 or -1 gives 9, but (2) is
            // bracketed, not a number, and gives 10 like 0.5.
            if (IsNumber(t, p + 1, rl, e) && e.Value == std::trunc(e.Value)) {
                info.OpCode = e.Value == 2 ? 17 : e.Value == 3 ? 18 : e.Value == 4 ? 19 : 9;
            } else {
                info.OpCode = 10;
            }
        }
        return true;
    }
    return false;
}

bool IsNegation(const Texts& t, int s, int l, TRangeInfo& info) {
    if (l < 1 || At(t, s) != '-') return false;
    TRangeInfo tmp{};
    int q = 0;
    const int os = s + 1, ol = l - 1;
    if (IsBracketed(t, os, ol, tmp)) {
        // The range goes inside the brackets: for -(x+y) at 1 with length 6 it starts at 3 with
        // length 3.
        Ranges(info, s + 2, l - 3, 1, 1);
    } else if (IsVariable(t, os, ol, tmp) || IsParameter(t, os, ol, tmp) || IsFunction1(t, os, ol, tmp) ||
               IsFunction2(t, os, ol, tmp) || IsNumber(t, os, ol, tmp) ||
               (SplitOperator(t, os, ol, tmp, q) && q >= 2)) {
        Ranges(info, os, ol, 1, 1);
    } else {
        return false;
    }
    info.OpCode = 4;
    info.Arity = 1;
    return true;
}

bool Call(const Texts& t, int s, int l, const char* name, int& is, int& il) {
    const int k = static_cast<int>(std::strlen(name));
    if (l < k + 2 || t.formula.compare(s - 1, k, name) != 0) return false;
    // The bracket must follow the name directly, so sin does not match sinh(x). For sin(x) at 1
    // with length 6, the inside starts at 5 with length 1.
    if (At(t, s + k) != '(' || At(t, s + l - 1) != ')') return false;
    is = s + k + 1;
    il = l - k - 2;
    return true;
}

bool IsFunction1(const Texts& t, int s, int l, TRangeInfo& info) {
    for (const auto& f : tolvane::Functions1) {
        int is, il;
        TRangeInfo tmp{};
        if (Call(t, s, l, f.Name, is, il) && Classify(t, is, il, tmp)) {
            Ranges(info, is, il, 1, 1);
            info.OpCode = f.OpCode;
            info.Arity = 1;
            return true;
        }
    }
    return false;
}

bool SplitArguments(const Texts& t, int s, int l, TRangeInfo& info) {
    for (int c = s; c < s + l; ++c) {
        if (At(t, c) != ',') continue;
        if (c == s) continue;
        if (c == s + l - 1) return false;
        TRangeInfo a{}, b{};
        // A comma inside a nested call leaves unbalanced pieces, which Classify refuses, and the
        // search moves to the next comma.
        if (Classify(t, s, c - s, a) && Classify(t, c + 1, s + l - 1 - c, b)) {
            Ranges(info, s, c - s, c + 1, s + l - 1 - c);
            return true;
        }
    }
    return false;
}

bool IsFunction2(const Texts& t, int s, int l, TRangeInfo& info) {
    for (const auto& f : tolvane::Functions2) {
        int is, il;
        if (Call(t, s, l, f.Name, is, il) && SplitArguments(t, is, il, info)) {
            info.OpCode = f.OpCode;
            info.Arity = 2;
            return true;
        }
    }
    return false;
}

}  // namespace

bool Classify(const Texts& t, int s, int l, TRangeInfo& info) {
    if (l <= 0) return false;
    if (!IsBalanced(t, s, l)) return false;
    int prec;
    // The order settles texts that several rules accept: a digit listed as a variable letter is a
    // number, and a letter in both lists is a variable.
    return IsBracketed(t, s, l, info) || IsNumber(t, s, l, info) || IsVariable(t, s, l, info) ||
           IsParameter(t, s, l, info) || SplitOperator(t, s, l, info, prec) || IsNegation(t, s, l, info) ||
           IsFunction1(t, s, l, info) || IsFunction2(t, s, l, info);
}

}  // namespace reference
