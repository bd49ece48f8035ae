// The formula recogniser: decides whether a text is a formula and what each
// range of it is.  It works on one formula at a time, held in the
// module-wide texts below.
//
// The language, as the recogniser's tests below accept it:
//
//   Text      At most kMaxFormulaLength (255) characters; a longer text is
//             cut first, then every space (code 32, and no other blank) is
//             removed.  An empty text is refused.
//   Operators + - (lowest), * /, then ^ (highest); every one of them groups
//             from the left, ^ included: 2^3^2 is (2^3)^2.  No implicit
//             product: 2x and sin x are refused.
//   Minus     A leading "-" negates what follows: a bracket, a number, a
//             letter, a call, or a product, quotient or power; it binds
//             looser than ^ (-x^2 is -(x^2)) and a negated operand may begin
//             a sum, product or quotient (-x*y is (-x)*y).  It never stands
//             before another negation (--x is refused; --2 negates the
//             number -2), nor before a sum without brackets (-(x+y)), nor
//             after an operator, where only a number's own sign may stand:
//             x*-2, x^-2 and x--2 are accepted, x*-y is refused.  A leading
//             "+" belongs only to a number.
//   Numbers   [sign] digits [. digits] [(E|e) [sign] digits], every digit run
//             but the exponent's possibly empty, an empty mantissa counting
//             as 0 ("." is 0, "e5" and "e-1" are numbers of value 0 before
//             they are letters); "pi" and "Pi" are pi.  The sign is the
//             number's own, so -2^2 is (-2)^2.  A literal beyond the extended
//             range is refused; no infinity enters a formula.
//   Letters   One character each: the first kVariableCount (3) letters of
//             the variable list stand for the variables, the first
//             kParameterCount (6) of the parameter list for the parameters;
//             a variable letter wins over a parameter letter.
//   Brackets  ( formula ), nested at will; redundant brackets are accepted.
//   Calls     A lower-case name, "(", the argument(s), ")".  One argument:
//             cos sin exp ln arctan sqrt abs heav ph sinh cosh fr tan tanh
//             arcsin arccos.  Two, split at the first comma from the left
//             whose both sides are formulas: min max rn arg r rm lt le eq ne.
//   Powers    An unbracketed integral literal exponent picks a multiplied-out
//             power (2, 3, 4: opSquare, opCube, opFourth) or repeated
//             multiplication (opIntPower); any other exponent, x^(2)
//             included, is the general power (opPower).
//
// The translation adds two limits of its own (see Translate.h): at most
// MaxStepLevel operations nested within one another, and MaxStepsPerLevel
// operations at one depth.
#pragma once

#include <cstdint>
#include <string>

#include "expr/Constants.h"
#include "expr/OpCodes.h"

namespace tolvane {

// What a range of the formula is at its top level.  Positions count from 1.
struct TRangeInfo {
    std::uint8_t Start1;  // first operand / argument
    std::uint8_t Length1;
    std::uint8_t Start2;  // second operand / argument
    std::uint8_t Length2;
    std::uint8_t OpCode;     // a TOpCode
    TValue Value;            // value of a number
    std::uint16_t VarIndex;  // 1..3
    std::uint16_t ParIndex;  // 1..6
    std::uint8_t Arity;      // 0 leaf, 1 or 2 operands
};

// ---------------------------------------------------------------------------
// Module-wide texts.  SetRecogniserTexts replaces all three whole: the
// formula (blanks removed, at most kMaxFormulaLength characters), the first
// kVariableCount variable letters and the first kParameterCount parameter
// letters.  Classifications made before the call are forgotten.
void SetRecogniserTexts(const std::string& formula, const std::string& variableLetters,
                        const std::string& parameterLetters);
const std::string& FormulaText();
const std::string& VariableLetters();
const std::string& ParameterLetters();

// Deletes every space (code 32) and nothing else.
void RemoveBlanks(std::string& text);

// ---------------------------------------------------------------------------
// The recogniser.  Each test takes a range (start, length) of FormulaText
// and answers accepted (true, with the fields of its construct filled in) or
// refused.  Answers are remembered per range until the texts change, so a
// long formula is decided in time roughly cubic in its length at worst.
bool Classify(int start, int length, TRangeInfo& info);
bool IsBalanced(int start, int length);
bool IsBracketed(int start, int length, TRangeInfo& info);
bool IsNumber(int start, int length, TRangeInfo& info);
bool IsVariable(int start, int length, TRangeInfo& info);
bool IsParameter(int start, int length, TRangeInfo& info);
bool SplitOperator(int start, int length, TRangeInfo& info, int& precedence);
bool IsNegation(int start, int length, TRangeInfo& info);
bool IsFunction1(int start, int length, TRangeInfo& info);
bool IsFunction2(int start, int length, TRangeInfo& info);
bool SplitArguments(int start, int length, TRangeInfo& info);

// Name tables of the functions, in the order in which they are tried.
struct TFunctionName {
    const char* Name;
    TOpCode OpCode;
};
extern const TFunctionName Functions1[16];
extern const TFunctionName Functions2[10];

}  // namespace tolvane
