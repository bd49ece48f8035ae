// The translation of an accepted formula into a list of steps: the tree the
// recogniser finds is walked once, each operation given its step and result
// slot, each number a constant slot; the steps are then chained so that
// every step comes after the steps it reads.  The list is handed back with
// its slots; linking the routines and keeping the record are the caller's.
#pragma once

#include <cstdint>
#include <string>

#include "expr/Constants.h"
#include "expr/Steps.h"

namespace tolvane {

// The deepest level a step may stand on, and the number of steps one level
// may hold.
constexpr int MaxStepLevel = 30;
constexpr int MaxStepsPerLevel = 50;

// Translates the text into a list of steps with their value slots.  Works
// through the recogniser's module-wide texts, so one call at a time (Compile
// holds a lock around it).
// On refusal by the recogniser: error true, first and all slots null.  On
// refusal at a translation limit: error true, first null, the nine variable
// and parameter slots made (the caller frees them), everything else freed.
// stepCount is not written on refusal.
void Translate(const std::string& text, const std::string& variableLetters, const std::string& parameterLetters,
               TOperation*& first, TValue* (&varSlots)[kVariableCount], TValue* (&paramSlots)[kParameterCount],
               std::int32_t& stepCount, bool& error);

}  // namespace tolvane
