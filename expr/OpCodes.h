// The operation codes of the formula language: what the recogniser answers
// for a range, what a step of a compiled formula performs, and the index of
// the step's routine in the link table.  The numbers are fixed: step lists
// print them, so no code may move.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane {

enum TOpCode : std::uint8_t {
    // Operands.  None of them makes a step of its own; a formula that is a
    // lone operand keeps one step that does nothing.
    opVariable = 0,
    opNumber = 1,
    opParameter = 2,
    opReserved = 3,  // no construct translates to it; treated like an operand
    // Operators.
    opNegate = 4,
    opAdd = 5,
    opSubtract = 6,
    opMultiply = 7,
    opDivide = 8,
    opIntPower = 9,  // x^n for an unbracketed integral literal n other than 2, 3, 4
    opPower = 10,    // every other exponent
    // Functions of one argument.
    opCos = 11,
    opSin = 12,
    opExp = 13,
    opLn = 14,
    opSqrt = 15,
    opArctan = 16,
    // The powers 2, 3 and 4 multiplied out.
    opSquare = 17,
    opCube = 18,
    opFourth = 19,
    // Further functions, of one argument or two.
    opAbs = 20,
    opMax = 21,
    opMin = 22,
    opHeav = 23,
    opPh = 24,
    opRn = 25,
    opArg = 26,
    opSinh = 27,
    opCosh = 28,
    opR = 29,
    opRm = 30,
    opFr = 31,
    opLt = 32,
    opEq = 33,
    opLe = 34,
    opNe = 35,
    opTan = 36,
    opTanh = 37,
    opArcsin = 38,
    opArccos = 39,
};

// Number of codes; every code is below it.
constexpr std::size_t kOpCodeCount = opArccos + 1;

// The codes that stand for an operand rather than an operation.
constexpr bool IsOperandCode(unsigned code) { return code <= opReserved; }

}  // namespace tolvane
