/*
 * Wraps new and delete for value slots and steps, raising a process-wide total before each, so
 * that allocated minus freed gives the blocks still live.
 */
#include "expr/Steps.h"

#include <atomic>

namespace tolvane {

// Counted across threads: records are made and freed wherever their
// formulas are used.
namespace {
struct {
    std::atomic<std::uint64_t> SlotsAllocated{0}, SlotsFreed{0}, StepsAllocated{0}, StepsFreed{0};
} heapCounts;

void Count(std::atomic<std::uint64_t>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

TValue* NewSlot(TValue value) {
    Count(heapCounts.SlotsAllocated);
    return new TValue(value);
}

void FreeSlot(TValue* slot) {
    Count(heapCounts.SlotsFreed);
    delete slot;
}

TOperation* NewStep(std::uint16_t opCode) {
    Count(heapCounts.StepsAllocated);
    // Routine stays null until LinkRoutines sets it; RunSteps calls it unchecked for every step
    // but the last.
    return new TOperation{nullptr, nullptr, nullptr, nullptr, nullptr, opCode};
}

void FreeStep(TOperation* step) {
    Count(heapCounts.StepsFreed);
    delete step;
}

// The four loads are separate, so the totals agree with one another only while no other thread
// allocates or frees.
TEngineHeapCounts EngineHeapCounts() {
    return {heapCounts.SlotsAllocated.load(), heapCounts.SlotsFreed.load(), heapCounts.StepsAllocated.load(),
            heapCounts.StepsFreed.load()};
}

}  // namespace tolvane
