// The list of steps of a compiled formula: a step's record, the step the
// evaluation is performing, and the heap that every step and value slot is
// made and freed through.
#pragma once

#include <cstdint>

#include "expr/Constants.h"
#include "expr/OpCodes.h"

namespace tolvane {

// A step's routine: no arguments, no result; it finds its step through
// CurrentOp.
using TRoutine = void (*)();

// One step of a compiled formula.
struct TOperation {
    TValue* Arg1;          // first operand (or the only one)
    TValue* Arg2;          // second operand; null for one-operand steps
    TValue* Dest;          // where the step writes its value
    TOperation* Next;      // following step; null ends the list
    TRoutine Routine;      // set by Compile's linking pass
    std::uint16_t OpCode;  // a TOpCode
};

// The step being performed; only the evaluation sets it.  One per thread,
// so that formulas compiled separately may be evaluated on several threads
// at once.  Defined here with its constant initial value, so that every
// unit reads it directly rather than through a per-variable access function.
inline thread_local TOperation* CurrentOp = nullptr;

// Heap blocks of the engine.  Every value slot and step is allocated and
// freed through these, which keep counts so that leaks and double frees show
// up in tests.
TValue* NewSlot(TValue value);
void FreeSlot(TValue* slot);
TOperation* NewStep(std::uint16_t opCode);
void FreeStep(TOperation* step);

struct TEngineHeapCounts {
    std::uint64_t SlotsAllocated, SlotsFreed, StepsAllocated, StepsFreed;
};
TEngineHeapCounts EngineHeapCounts();

}  // namespace tolvane
