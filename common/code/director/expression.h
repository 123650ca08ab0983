// The expression evaluator: a stack machine over DIRECTOR_VALUEs that runs a condition's byte
// code, reads game facts through the variable tables and yields one float.
//
//   0 end (the bottom value)   1 w global w          2 w column w of the popped object
//   3 b push signed byte b     4 f push f (little-endian float)
//   5 + 6 - 7 x 8 / 9 percent (a x 100 / b) 10 negate 11 n argument byte n 12 remainder
//   13 to 255 are passed over; words are big-endian.
#pragma once

#include <cstdint>

struct DIRECTOR_EVENT;
struct DIRECTOR_VALUE;

enum : uint32_t {
    DIRECTOR_OP_END = 0,
    DIRECTOR_OP_GLOBAL = 1,
    DIRECTOR_OP_COLUMN = 2,
    DIRECTOR_OP_BYTE = 3,
    DIRECTOR_OP_FLOAT = 4,
    DIRECTOR_OP_ADD = 5,
    DIRECTOR_OP_SUBTRACT = 6,
    DIRECTOR_OP_MULTIPLY = 7,
    DIRECTOR_OP_DIVIDE = 8,
    DIRECTOR_OP_PERCENT = 9,
    DIRECTOR_OP_NEGATE = 10,
    DIRECTOR_OP_ARGUMENT = 11,
    DIRECTOR_OP_REMAINDER = 12,
};

// A script's value stack: `depth` values.
struct DIRECTOR_VALUE_STACK {
    DIRECTOR_VALUE* values;
    uint32_t depth;
};

// Runs the byte code [code, end) from its first byte with an empty stack: 1 and the result, or 0
// (out untouched) when a variable has no value, a divisor is 0, the stack would under- or
// overflow or the code runs out before its end byte.
int32_t Director_EvaluateExpression(const DIRECTOR_VALUE_STACK* stack, const DIRECTOR_EVENT* event,
                                    const uint8_t* code, const uint8_t* end, float* out);
// The stack depth the byte code needs, with the bytes up to and including its end byte; 0 when
// it under-flows or has no end byte before end.
uint32_t Director_MeasureExpression(const uint8_t* code, const uint8_t* end, uint32_t* depth);
// Whether every variable the byte code reads exists: each global in the global table and each
// column in the table of the kind the value before it has.
enum : uint32_t { DIRECTOR_NAMES_KNOWN = 0, DIRECTOR_NAMES_UNKNOWN_GLOBAL = 1, DIRECTOR_NAMES_UNKNOWN_COLUMN = 2 };
uint32_t Director_CheckExpressionNames(const uint8_t* code, const uint8_t* end);
