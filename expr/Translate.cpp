#include "expr/Translate.h"

#include <cstddef>
#include <vector>

#include "expr/Pars.h"
#include "rtl/Random.h"

namespace tolvane {

namespace {

constexpr int kNoNode = -1;

// A node of the temporary tree: one per range the walk classifies.  Nodes
// live in an arena that the walk owns and are linked by their index in it.
struct TParseNode {
    std::uint8_t Start, Length;
    std::uint8_t Start2, Length2;  // the second operand, visited on the way back up
    std::uint8_t Arity;
    std::int32_t Level;
    std::int32_t Index;  // position on Level of the step that receives this value
    std::int32_t Side;   // 1: that step's Arg1, 2: its Arg2
    int Parent;          // kNoNode for the root
    bool SecondVisited;
};

// The ranges of a tree's nodes are distinct, and any two are nested or
// apart, so a tree has fewer nodes than twice the text's length: one
// reservation holds them all.
constexpr std::size_t kMaxParseNodes = 2 * kMaxFormulaLength;

// The grid of steps: level 0 holds the root step; the step in cell (L, J)
// computes a node of level L - 1, whose children deliver into it.
struct StepGrid {
    TOperation* Cells[MaxStepLevel + 1][MaxStepsPerLevel + 1];
    int Count[MaxStepLevel + 1];
    int MaxLevel;
    // Everything made so far, for the clean-up after a limit error.
    TOperation* Made[MaxStepLevel * MaxStepsPerLevel + 1];
    int MadeCount;
    TValue* Constants[kMaxFormulaLength];
    int ConstantCount;
};

void NewOperation(StepGrid& grid, int level, int position, std::uint16_t code) {
    TOperation* step = NewStep(code);
    grid.Cells[level][position] = step;
    grid.Made[grid.MadeCount++] = step;
}

// Empties the grid but for the root step, which receives the whole
// formula's value.
void StartGrid(StepGrid& grid) {
    for (int& c : grid.Count) c = 0;
    grid.Count[0] = 1;
    grid.MaxLevel = 0;
    grid.MadeCount = 0;
    grid.ConstantCount = 0;
    NewOperation(grid, 0, 1, opVariable);
}

void Deliver(StepGrid& grid, const TParseNode& node, TValue* slot) {
    TOperation* target = grid.Cells[node.Level][node.Index];
    if (node.Side == 1)
        target->Arg1 = slot;
    else
        target->Arg2 = slot;
}

// Frees every step, result slot and constant slot the translation made.
void DiscardSteps(StepGrid& grid) {
    for (int i = 0; i < grid.MadeCount; ++i) {
        TOperation* step = grid.Made[i];
        if (i > 0) FreeSlot(step->Dest);  // every step but the root owns its result slot
        FreeStep(step);
    }
    for (int i = 0; i < grid.ConstantCount; ++i) FreeSlot(grid.Constants[i]);
}

// The walk over the formula's tree, depth first: each node's first operand
// with all its descendants before its second operand.  Every operation gets
// its step in the grid, on the level below the step it delivers to, with a
// result slot; every number gets a constant slot; variables and parameters
// deliver their own slots.  False when a step would lie beyond the grid's
// limits; what was made is then still in the grid.
bool WalkSteps(StepGrid& grid, int length, TValue* const (&varSlots)[kVariableCount],
               TValue* const (&paramSlots)[kParameterCount]) {
    std::vector<TParseNode> nodes;
    nodes.reserve(kMaxParseNodes);
    auto addNode = [&nodes](int start, int len, int level, int index, int side, int parent) {
        TParseNode node{};
        node.Start = static_cast<std::uint8_t>(start);
        node.Length = static_cast<std::uint8_t>(len);
        node.Level = level;
        node.Index = index;
        node.Side = side;
        node.Parent = parent;
        nodes.push_back(node);
        return static_cast<int>(nodes.size()) - 1;
    };

    TRangeInfo info{};
    int current = addNode(1, length, 0, 1, 1, kNoNode);
    for (;;) {
        // First visit.
        TParseNode& node = nodes[current];
        Classify(node.Start, node.Length, info);
        node.Start2 = info.Start2;
        node.Length2 = info.Length2;
        node.Arity = info.Arity;
        switch (info.OpCode) {
            case opVariable:
                Deliver(grid, node, varSlots[info.VarIndex - 1]);
                break;
            case opParameter:
                Deliver(grid, node, paramSlots[info.ParIndex - 1]);
                break;
            case opNumber: {
                TValue* slot = NewSlot(info.Value);
                grid.Constants[grid.ConstantCount++] = slot;
                Deliver(grid, node, slot);
                break;
            }
            case opRn:
            case opRm:
                Randomize();
                break;
            default:
                break;
        }
        if (node.Arity >= 1) {
            const int L = node.Level + 1;
            if (L > MaxStepLevel) return false;
            const int J = grid.Count[L] + 1;
            if (J > MaxStepsPerLevel) return false;
            if (L > grid.MaxLevel) grid.MaxLevel = L;
            NewOperation(grid, L, J, info.OpCode);
            TValue* result = NewSlot(0);
            grid.Cells[L][J]->Dest = result;
            Deliver(grid, node, result);
            if (node.Arity == 1) grid.Count[L] = J;
            current = addNode(info.Start1, info.Length1, L, J, 1, current);
            continue;
        }

        // A leaf: go up until a node waits for its second operand; past the
        // root the walk is done.
        int up = current;
        do {
            up = nodes[up].Parent;
            if (up == kNoNode) return true;
        } while (nodes[up].Arity != 2 || nodes[up].SecondVisited);

        // Second visit of a node with two operands.
        TParseNode& parent = nodes[up];
        const int L = parent.Level + 1;
        if (L > MaxStepLevel) return false;
        const int J = grid.Count[L] + 1;
        if (J > MaxStepsPerLevel) return false;
        grid.Count[L] = J;
        parent.SecondVisited = true;
        current = addNode(parent.Start2, parent.Length2, L, J, 2, up);
    }
}

// Chains the grid's steps into the list, deepest level first and each level
// from left to right, so that every step comes after the steps it reads.
// The root step only collected the formula's value: a formula that is a
// lone operand keeps it as its one step, writing nothing; otherwise it is
// freed and the last step's result is the formula's.
void LinkSteps(StepGrid& grid, TOperation*& first, std::int32_t& stepCount) {
    TOperation* rootStep = grid.Cells[0][1];
    if (grid.MaxLevel == 0) {
        rootStep->Dest = rootStep->Arg1;
        first = rootStep;
        stepCount = 0;
        return;
    }
    TOperation* last = nullptr;
    std::int32_t count = 0;
    for (int level = grid.MaxLevel; level >= 1; --level) {
        for (int j = 1; j <= grid.Count[level]; ++j) {
            TOperation* step = grid.Cells[level][j];
            if (last)
                last->Next = step;
            else
                first = step;
            last = step;
            ++count;
        }
    }
    stepCount = count;
    rootStep->Arg1 = rootStep->Arg2 = rootStep->Dest = nullptr;
    FreeStep(rootStep);
}

}  // namespace

void Translate(const std::string& text, const std::string& variables, const std::string& parameters, TOperation*& first,
               TValue* (&varSlots)[kVariableCount], TValue* (&paramSlots)[kParameterCount], std::int32_t& stepCount,
               bool& error) {
    first = nullptr;
    for (auto& s : varSlots) s = nullptr;
    for (auto& s : paramSlots) s = nullptr;
    error = false;

    SetRecogniserTexts(text, variables, parameters);
    const int n = static_cast<int>(FormulaText().size());
    TRangeInfo info{};
    if (!Classify(1, n, info)) {
        error = true;
        return;
    }

    for (auto& s : varSlots) s = NewSlot(0);
    for (auto& s : paramSlots) s = NewSlot(0);

    static StepGrid grid;  // large; lives only in meaning during one call
    StartGrid(grid);
    if (!WalkSteps(grid, n, varSlots, paramSlots)) {
        DiscardSteps(grid);
        error = true;
        return;
    }
    LinkSteps(grid, first, stepCount);
}

}  // namespace tolvane
