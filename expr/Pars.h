// The formula recogniser and the translation of an accepted formula into a
// list of steps.  Both work on one formula at a time, held in the
// module-wide texts below.
#pragma once

#include <cstdint>
#include <string>

#include "expr/Build.h"

namespace tolvane {

// What a range of the formula is at its top level.  Positions count from 1.
struct TRangeInfo {
    std::uint8_t Start1;   // first operand / argument
    std::uint8_t Length1;
    std::uint8_t Start2;   // second operand / argument
    std::uint8_t Length2;
    std::uint8_t OpCode;   // a TOpCode
    TValue Value;          // value of a number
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

// ---------------------------------------------------------------------------
// The translation.  The deepest level a step may stand on, and the number of
// steps one level may hold.
constexpr int MaxStepLevel = 30;
constexpr int MaxStepsPerLevel = 50;

// Translates the text into a list of steps with their value slots.
// On refusal by the recogniser: error true, first and all slots null.  On
// refusal at a translation limit: error true, first null, the nine variable
// and parameter slots made (the caller frees them), everything else freed.
// stepCount is not written on refusal.
void Translate(const std::string& text, const std::string& variableLetters,
               const std::string& parameterLetters, TOperation*& first,
               TValue* (&varSlots)[kVariableCount], TValue* (&paramSlots)[kParameterCount],
               std::int32_t& stepCount, bool& error);

}  // namespace tolvane
