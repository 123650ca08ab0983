/*
 * Walks a condition's byte code in three ways: one pass measures its length and stack depth, one
 * looks up the variables it names, and one runs it to a single float. All three decode through the
 * same two tables, operand bytes and stack effect, so an opcode changed there changes for every
 * pass. The two checking passes read no game facts, and the running pass repeats the bounds and
 * stack tests itself instead of relying on them. Values stay in the caller's stack, so nothing is
 * allocated or kept between runs.
 */
#include "common/code/director/expression.h"

#include <cstring>

#include "common/code/director/variables.h"
#include "core/maths.h"

namespace {

// Operand bytes after each opcode; 13 to 255 take none.
uint32_t OperandBytes(uint32_t op)
{
    switch (op) {
        case DIRECTOR_OP_GLOBAL:
        case DIRECTOR_OP_COLUMN: return 2;
        case DIRECTOR_OP_BYTE:
        case DIRECTOR_OP_ARGUMENT: return 1;
        case DIRECTOR_OP_FLOAT: return 4;
        default: return 0;
    }
}

// How many values an opcode needs on the stack, and what it leaves there in their place.
void StackEffect(uint32_t op, uint32_t* needs, uint32_t* leaves)
{
    switch (op) {
        // The end byte asks for one value, so code that has pushed nothing by then is refused
        // instead of yielding an unset result.
        case DIRECTOR_OP_END: *needs = 1; *leaves = 1; return;
        case DIRECTOR_OP_GLOBAL:
        case DIRECTOR_OP_BYTE:
        case DIRECTOR_OP_FLOAT: *needs = 0; *leaves = 1; return;
        case DIRECTOR_OP_COLUMN:
        case DIRECTOR_OP_NEGATE: *needs = 1; *leaves = 1; return;
        case DIRECTOR_OP_ADD:
        case DIRECTOR_OP_SUBTRACT:
        case DIRECTOR_OP_MULTIPLY:
        case DIRECTOR_OP_DIVIDE:
        case DIRECTOR_OP_PERCENT:
        case DIRECTOR_OP_REMAINDER: *needs = 2; *leaves = 1; return;
        // The argument opcode lands here too: it sets a side register and leaves the stack alone.
        default: *needs = 0; *leaves = 0; return;
    }
}

}  // namespace

// Follows only the height of the stack. Bytes 3 5 3 2 5 0 (push 5, push 2, add, end) give heights
// 1, 2, 1, 1, so depth becomes 2 and the result is 6 bytes. depth is written only on success.
uint32_t Director_MeasureExpression(const uint8_t* code, const uint8_t* end, uint32_t* depth)
{
    uint32_t used = 0, most = 0;
    const uint8_t* p = code;
    while (p != nullptr && p < end) {
        const uint32_t op = *p++;
        const uint32_t operands = OperandBytes(op);
        if (static_cast<uint32_t>(end - p) < operands) return 0;
        p += operands;
        uint32_t needs, leaves;
        StackEffect(op, &needs, &leaves);
        // Must come before the subtraction below, which is unsigned and would wrap to a huge
        // height.
        if (used < needs) return 0;
        used = used - needs + leaves;
        if (used > most) most = used;
        if (op == DIRECTOR_OP_END) {
            *depth = most;
            return static_cast<uint32_t>(p - code);
        }
    }
    return 0;
}

// Simulates the stack with kinds in place of values, because a column can only be looked up once
// the kind of the object under it is known. Malformed code ends the walk as KNOWN, so that answer
// says nothing about whether the code is well formed.
uint32_t Director_CheckExpressionNames(const uint8_t* code, const uint8_t* end)
{
    // Each value's kind as the tables fix it; numbers and arithmetic leave a float.
    uint32_t kinds[256];
    uint32_t depth = 0;
    for (const uint8_t* p = code; p != nullptr && p < end;) {
        const uint32_t op = *p++;
        const uint32_t operands = OperandBytes(op);
        if (static_cast<uint32_t>(end - p) < operands) return DIRECTOR_NAMES_KNOWN;  // the measure refuses it
        const uint32_t word = operands == 2 ? static_cast<uint32_t>(p[0]) << 8 | p[1] : 0;
        p += operands;
        uint32_t needs, leaves;
        StackEffect(op, &needs, &leaves);
        // Also keeps every write below inside the 256 kinds.
        if (depth < needs || depth - needs + leaves > 256) return DIRECTOR_NAMES_KNOWN;
        if (op == DIRECTOR_OP_END) return DIRECTOR_NAMES_KNOWN;
        if (op == DIRECTOR_OP_GLOBAL) {
            const uint32_t kind = Director_GlobalKind(word);
            if (kind == DIRECTOR_KIND_NONE) return DIRECTOR_NAMES_UNKNOWN_GLOBAL;
            kinds[depth++] = kind;
        } else if (op == DIRECTOR_OP_COLUMN) {
            const uint32_t kind = Director_ResultKind(kinds[depth - 1], word);
            if (kind == DIRECTOR_KIND_NONE) return DIRECTOR_NAMES_UNKNOWN_COLUMN;
            kinds[depth - 1] = kind;
        } else {
            // Covers pushed numbers, negation and arithmetic. For opcodes that leave nothing the
            // loop does not run and the kinds stay as they were.
            depth = depth - needs + leaves;
            for (uint32_t i = depth - leaves; i < depth; ++i) kinds[i] = DIRECTOR_KIND_FLOAT;
        }
    }
    return DIRECTOR_NAMES_KNOWN;
}

int32_t Director_EvaluateExpression(const DIRECTOR_VALUE_STACK* stack, const DIRECTOR_EVENT* event,
                                    const uint8_t* code, const uint8_t* end, float* out)
{
    if (stack == nullptr || code == nullptr || end == nullptr) return 0;
    DIRECTOR_VALUE* values = stack->values;
    // A missing value array counts as capacity 0, so the first push fails instead of writing
    // through null.
    const uint32_t capacity = values != nullptr ? stack->depth : 0;
    uint32_t depth = 0;
    // Set by the argument opcode and handed to the next global or column read, which puts it back
    // to 0 so that it cannot reach a later variable.
    uint32_t argument = 0;
    const uint8_t* p = code;
    while (p < end) {
        const uint32_t op = *p++;
        if (static_cast<uint32_t>(end - p) < OperandBytes(op)) return 0;
        uint32_t needs, leaves;
        StackEffect(op, &needs, &leaves);
        // Checked before the switch, so the cases can index values[depth - 1], values[depth - 2]
        // and values[depth] without tests of their own.
        if (depth < needs || depth - needs + leaves > capacity) return 0;
        switch (op) {
            // Takes the bottom of the stack, not the top: 3 5 3 2 0 yields 5.
            case DIRECTOR_OP_END:
                *out = values[0].value.number;
                return 1;
            case DIRECTOR_OP_GLOBAL: {
                const uint32_t id = static_cast<uint32_t>(p[0]) << 8 | p[1];
                p += 2;
                // The getter writes straight into the next free slot, which counts as pushed only
                // once it succeeds.
                const int32_t ok = Director_EvalVariable(event, id, argument, &values[depth]);
                argument = 0;
                if (!ok) return 0;
                ++depth;
                break;
            }
            case DIRECTOR_OP_COLUMN: {
                const uint32_t column = static_cast<uint32_t>(p[0]) << 8 | p[1];
                p += 2;
                // The getter reads the object while it writes its result over it.
                DIRECTOR_VALUE object;
                std::memcpy(&object, &values[depth - 1], sizeof(object));
                const int32_t ok = Director_EvalColumnVariable(event, column, &object, argument, &values[depth - 1]);
                argument = 0;
                if (!ok) return 0;
                break;
            }
            case DIRECTOR_OP_BYTE:
                values[depth].kind = DIRECTOR_KIND_FLOAT;
                // Through int8_t, so byte 255 pushes -1 and the range is -128 to 127.
                values[depth].value.number = static_cast<float>(static_cast<int8_t>(*p++));
                ++depth;
                break;
            case DIRECTOR_OP_FLOAT: {
                // Built by shifts, so neither the machine's byte order nor the alignment of p
                // matters: bytes 00 00 80 3F give 1.0.
                const uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                      static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
                p += 4;
                float f;
                std::memcpy(&f, &bits, 4);
                values[depth].kind = DIRECTOR_KIND_FLOAT;
                values[depth].value.number = f;
                ++depth;
                break;
            }
            case DIRECTOR_OP_NEGATE:
                values[depth - 1].value.number = -values[depth - 1].value.number;
                break;
            case DIRECTOR_OP_ARGUMENT:
                argument = *p++;
                break;
            case DIRECTOR_OP_ADD:
            case DIRECTOR_OP_SUBTRACT:
            case DIRECTOR_OP_MULTIPLY:
            case DIRECTOR_OP_DIVIDE:
            case DIRECTOR_OP_PERCENT:
            case DIRECTOR_OP_REMAINDER: {
                const float a = values[depth - 2].value.number;
                const float b = values[depth - 1].value.number;
                float r;
                if (op == DIRECTOR_OP_ADD) {
                    r = a + b;
                } else if (op == DIRECTOR_OP_SUBTRACT) {
                    r = a - b;
                } else if (op == DIRECTOR_OP_MULTIPLY) {
                    r = a * b;
                } else if (op == DIRECTOR_OP_DIVIDE) {
                    // A zero divisor fails the whole expression, so no infinity from it reaches
                    // the caller's comparison.
                    if (b == 0.0f) return 0;
                    r = a / b;
                } else if (op == DIRECTOR_OP_PERCENT) {
                    if (b == 0.0f) return 0;
                    r = a * 100.0f / b;
                } else {
                    // Both sides become integers first, so the zero test has to look at the
                    // rounded divisor. The result takes the sign of the left side: -7 and 3 give
                    // -1.
                    const int32_t ia = Math_RoundToInt(a);
                    const int32_t ib = Math_RoundToInt(b);
                    if (ib == 0) return 0;
                    // The lowest int by -1 overflows the machine's division; its remainder is 0.
                    r = ib == -1 ? 0.0f : static_cast<float>(ia % ib);
                }
                values[depth - 2].value.number = r;  // the left operand keeps its kind
                --depth;
                break;
            }
            default:
                break;
        }
    }
    // The code ran out without an end byte, so whatever is on the stack is not a result.
    return 0;
}
