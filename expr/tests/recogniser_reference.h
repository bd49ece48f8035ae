// A plain transcription of the recogniser's rules, with no memo: every test
// classifies its sub-ranges afresh.  Exponential in the formula's length, so
// only for short texts; the real recogniser must agree with it answer for
// answer.
#pragma once

#include <string>

#include "expr/Pars.h"

namespace reference {

struct Texts {
    std::string formula;     // blanks already removed
    std::string variables;   // at most 3 letters
    std::string parameters;  // at most 6 letters
};

bool Classify(const Texts& t, int start, int length, tolvane::TRangeInfo& info);

}  // namespace reference
