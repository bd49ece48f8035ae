// The routines that the steps of a compiled formula run, one per operation
// code, the pass that links them to a list's steps, and the loop that
// performs a list.  The routines and the loop share one unit, so that the
// loop calls them straight from the link table.
#pragma once

#include <cstdint>

#include "expr/Steps.h"

namespace tolvane {

// The routine linked to an operation code (below kOpCodeCount); null
// outside the table.
TRoutine RoutineFor(std::uint16_t opCode);

// Links every step of the list to its code's routine; a sine and a cosine
// of the same operand side by side are linked to compute both at once.
void LinkRoutines(TOperation* first);

// Evaluate's loop: runs the steps from first on, with the variables already
// in their slots, and yields the last step's value.
TValue RunSteps(TOperation* first);

}  // namespace tolvane
