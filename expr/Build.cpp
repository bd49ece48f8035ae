/*
 * Turns formula text into a linked list of steps that read and write shared value slots, and
 * manages the life of that list. Compile cuts the inputs to their limits, has Translate build the
 * steps and slots, and then links the routines. Parameter values are written straight into their
 * slots afterwards, so they can change without compiling again. Release takes the list apart so
 * that a slot used by several steps is freed once. The remaining functions walk the steps without
 * changing them.
 */
#include "expr/Build.h"

#include <cstdio>
#include <mutex>

#include "rtl/Errors.h"

namespace tolvane {

// The caller owns the result, which is returned even when error reports a failure, so it must be
// freed in that case too. Text beyond the limits is dropped silently.
TCompiledExpr* Compile(const std::string& text, const std::string& variables, const std::string& parameters,
                       bool& error) {
    TCompiledExpr* expr = new TCompiledExpr{};
    const std::string params = parameters.substr(0, kParameterCount);
    const std::string vars = variables.substr(0, kVariableCount);
    expr->ExprText = text.substr(0, kMaxFormulaLength);
    expr->First = nullptr;
    {
        // One mutex serves all calls, so only one thread at a time runs Translate from here;
        // LinkRoutines gets only the new expression's list and runs after the lock is gone.
        static std::mutex recogniser;
        const std::lock_guard<std::mutex> lock(recogniser);
        Translate(expr->ExprText, vars, params, expr->First, expr->VarSlots, expr->ParamSlots, expr->StepCount, error);
    }
    LinkRoutines(expr->First);
    return expr;
}

void SetParameters(TCompiledExpr& expr, const TValue (&values)[kParameterCount]) {
    // Every step that refers to the slot sees the new value. The slots must exist, so this cannot
    // follow Release, which sets them to null.
    for (int i = 0; i < kParameterCount; ++i) *expr.ParamSlots[i] = values[i];
}

// Steps share slots: a variable or parameter slot may stand in any number of
// fields, a constant or result slot in exactly two (its maker's Dest and its
// reader's operand).  Each step clears, in every later step, the references
// it is about to free, and leaves variable and parameter slots to the end.
void Release(TCompiledExpr& expr) {
    TOperation* s = expr.First;
    while (s) {
        // These are addresses of the fields themselves, so that clearing through them changes the
        // step.
        TValue** own[3] = {&s->Arg1, &s->Arg2, &s->Dest};
        for (TOperation* l = s->Next; l; l = l->Next) {
            for (TValue** mine : own) {
                if (*mine == nullptr) continue;
                // If step 1 writes the slot that step 2 reads as Arg1, step 2's Arg1 becomes null
                // here and step 1 alone frees the slot.
                if (l->Arg1 == *mine) l->Arg1 = nullptr;
                if (l->Arg2 == *mine) l->Arg2 = nullptr;
                if (l->Dest == *mine) l->Dest = nullptr;
            }
        }
        // This must come after the sweep over later steps, which needs the pointers still in
        // place; what is left in the three fields then belongs to this step.
        for (TValue** mine : own) {
            for (TValue* v : expr.VarSlots)
                if (*mine == v) *mine = nullptr;
            for (TValue* p : expr.ParamSlots)
                if (*mine == p) *mine = nullptr;
        }
        // A step whose result is its own operand's slot would otherwise free it twice.
        if (s->Dest == s->Arg1 || s->Dest == s->Arg2) s->Dest = nullptr;
        if (s->Arg1) FreeSlot(s->Arg1);
        if (s->Arg2) FreeSlot(s->Arg2);
        if (s->Dest) FreeSlot(s->Dest);
        // Next is read before the step that holds it is freed.
        TOperation* next = s->Next;
        FreeStep(s);
        s = next;
    }
    expr.First = nullptr;
    // Taken by reference so that the null is stored in the expression itself; a second Release
    // then finds nothing to free.
    for (TValue*& v : expr.VarSlots) {
        if (v) FreeSlot(v);
        v = nullptr;
    }
    for (TValue*& p : expr.ParamSlots) {
        if (p) FreeSlot(p);
        p = nullptr;
    }
}

void FreeCompiled(TCompiledExpr* expr) {
    if (!expr) return;
    Release(*expr);
    delete expr;
}

TCompiledPtr CompileOwned(const std::string& text, const std::string& variables, const std::string& parameters,
                          bool& error) {
    return TCompiledPtr(Compile(text, variables, parameters, error));
}

TCompiledPtr CompileOrRefuse(const std::string& text, const std::string& variables, const std::string& parameters,
                             const TValue (&values)[kParameterCount]) {
    bool refused = false;
    TCompiledPtr compiled = CompileOwned(text.substr(0, kMaxFormulaLength), variables, parameters, refused);
    // The refusal is checked before any parameter value is written, so callers get either an
    // expression with its values set or an exception.
    if (refused) throw EExpressError(kRefusedFormula);
    SetParameters(*compiled, values);
    return compiled;
}

std::string DumpList(const TCompiledExpr& expr) {
    // Result slots are named by the step that makes them.
    const TOperation* steps[MaxStepLevel * MaxStepsPerLevel + 1];
    int count = 0;
    for (const TOperation* s = expr.First; s; s = s->Next) steps[count++] = s;
    // For a single operand step the result names are skipped, so a slot that is neither variable
    // nor parameter shows its value instead of r1.
    const bool lone = count == 1 && IsOperandCode(expr.First->OpCode);

    // Names a slot by comparing addresses, not values: two constants of equal value stay separate
    // slots, and a variable is recognised whatever it holds at the time.
    auto name = [&](const TValue* slot) -> std::string {
        if (!slot) return "-";
        for (int i = 0; i < kVariableCount; ++i)
            if (slot == expr.VarSlots[i]) return "v" + std::to_string(i + 1);
        for (int i = 0; i < kParameterCount; ++i)
            if (slot == expr.ParamSlots[i]) return "p" + std::to_string(i + 1);
        if (!lone)
            for (int k = 0; k < count; ++k)
                if (slot == steps[k]->Dest) return "r" + std::to_string(k + 1);
        char buffer[64];
        // 21 significant digits are enough to tell any two 80-bit long doubles apart.
        std::snprintf(buffer, sizeof buffer, "c:%.21Lg", *slot);
        return buffer;
    };

    std::string out;
    // With made-up codes 7 and 9, a list of two steps reads "7(v1,p1)->r1; 9(r1,-)->r2", the dash
    // marking an unused operand.
    for (int k = 0; k < count; ++k) {
        if (k) out += "; ";
        out += std::to_string(steps[k]->OpCode) + "(" + name(steps[k]->Arg1) + "," + name(steps[k]->Arg2) + ")->" +
               name(steps[k]->Dest);
    }
    return out;
}

// Stops at the first step with either code; an empty list gives false.
bool DrawsRandomNumbers(const TCompiledExpr& expr) {
    for (const TOperation* step = expr.First; step; step = step->Next)
        if (step->OpCode == opRn || step->OpCode == opRm) return true;
    return false;
}

}  // namespace tolvane
