/*
 * Runs hand-written byte code through the expression evaluator and the measuring function and
 * checks results, failures and stack use. Evaluate supplies a small value stack and an empty
 * event, so most cases need no game data. The last test puts its own variable tables in place of
 * the program's to watch how arguments and objects reach the getters, and must restore them before
 * it ends.
 */
#include "common/code/director/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/code/director/director.h"
#include "common/code/director/variables.h"

namespace {

struct EXPR_CASE {
    const char* what;
    std::vector<uint8_t> code;
    // 1 if the evaluation succeeds; with 0 the result below is not compared.
    int32_t ok;
    float result;
};

std::vector<uint8_t> FloatOp(float f)
{
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    // Opcode 4 pushes a float whose four bytes follow in the machine's own order, unlike the
    // big-endian reals of instruction streams.
    return {4, b[0], b[1], b[2], b[3]};
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

int32_t Evaluate(const std::vector<uint8_t>& code, float* out, uint32_t depth = 4)
{
    DIRECTOR_VALUE values[8];
    // Filling the stack with junk makes a read of a value that was not pushed show up, where zeros
    // could pass for a result.
    std::memset(values, 0xCD, sizeof(values));
    // The array has room for 8 values but the evaluator is told of 4, so a push past its limit
    // would land in the spare part of the array.
    const DIRECTOR_VALUE_STACK stack{values, depth};
    const DIRECTOR_EVENT event{};
    return Director_EvaluateExpression(&stack, &event, code.data(), code.data() + code.size(), out);
}

TEST(DirectorExpression, ByteCodeComputesAsTheTableSaysAndFailsOnBadInput)
{
    // Opcode 3 pushes a signed byte and 0 ends the code: 0xF9 is -7. The add, sub, mul row
    // computes (2 + 3) * 4 - 1 = 19. Modulo rounds both operands to whole numbers first, halves
    // away from zero: 2.5 becomes 3 and leaves 1, where rounding to even would leave 0. NaN
    // becomes the lowest int, whose remainder by -1 overflows in plain C++ and so needs its own
    // answer, 0.
    const EXPR_CASE cases[] = {
        {"7 mod 2", {3, 0x07, 3, 0x02, 12, 0}, 1, 1.0f},
        {"-7 mod 2", {3, 0xF9, 3, 0x02, 12, 0}, 1, -1.0f},
        {"percentage by 0", {3, 0x05, 3, 0x00, 9, 0}, 0, 0.0f},
        {"negate", {3, 0x05, 10, 0}, 1, -5.0f},
        {"2.5 mod 2: 2.5 rounds to 3", Cat({FloatOp(2.5f), {3, 2, 12, 0}}), 1, 1.0f},
        {"-2.5 mod 2 rounds away from zero", Cat({FloatOp(-2.5f), {3, 2, 12, 0}}), 1, -1.0f},
        {"mod by 0.4 rounds to 0", Cat({{3, 7}, FloatOp(0.4f), {12, 0}}), 0, 0.0f},
        {"add sub mul", {3, 2, 3, 3, 5, 3, 4, 7, 3, 1, 6, 0}, 1, 19.0f},
        {"divide", {3, 9, 3, 2, 8, 0}, 1, 4.5f},
        {"divide by 0", {3, 9, 3, 0, 8, 0}, 0, 0.0f},
        {"divide by -0", Cat({{3, 9}, FloatOp(-0.0f), {8, 0}}), 0, 0.0f},
        {"percentage", {3, 30, 3, 40, 9, 0}, 1, 75.0f},
        {"the result is the bottom value", {3, 1, 3, 2, 0}, 1, 1.0f},
        {"unknown opcodes are passed over", {3, 6, 13, 200, 255, 0}, 1, 6.0f},
        {"an argument byte alone changes nothing", {11, 9, 3, 6, 0}, 1, 6.0f},
        {"the lowest int mod -1", Cat({FloatOp(std::numeric_limits<float>::quiet_NaN()), {3, 0xFF, 12, 0}}), 1, 0.0f},
        {"a stack under-flow", {3, 1, 5, 0}, 0, 0.0f},
        {"an end on an empty stack", {0}, 0, 0.0f},
        {"a negate on an empty stack", {10, 0}, 0, 0.0f},
        {"no end byte", {3, 1, 3, 2, 5}, 0, 0.0f},
        {"an operand cut by the end", {3}, 0, 0.0f},
        {"a float cut by the end", {4, 0, 0}, 0, 0.0f},
        {"a stack over-flow past the depth of 4", {3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 0}, 0, 0.0f},
        {"a global with no value: no pass to read", {1, 0, 8, 0}, 0, 0.0f},
        {"a global past the table", {1, 0, 44, 0}, 0, 0.0f},
        {"a column of a float", {3, 1, 2, 0, 0, 0}, 0, 0.0f},
    };
    for (const EXPR_CASE& c : cases) {
        // A value no case produces, so a write during a failed evaluation is noticed.
        float out = 123.0f;
        EXPECT_EQ(Evaluate(c.code, &out), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(out, c.result) << c.what;
        } else {
            EXPECT_EQ(out, 123.0f) << c.what << ": a failed evaluation leaves out untouched";
        }
    }
}

TEST(DirectorExpression, MeasuringGivesTheDepthAndLengthOrZeroForBadCode)
{
    uint32_t depth = 0;
    // Three pushes before the first add make the depth 3. The length of 9 counts the end byte but
    // not the 99 behind it.
    const std::vector<uint8_t> good = {3, 1, 3, 2, 3, 3, 5, 5, 0, 99};
    EXPECT_EQ(Director_MeasureExpression(good.data(), good.data() + good.size(), &depth), 9u);
    EXPECT_EQ(depth, 3u);
    const std::vector<uint8_t> under = {5, 0};
    EXPECT_EQ(Director_MeasureExpression(under.data(), under.data() + under.size(), &depth), 0u);
    const std::vector<uint8_t> open = {3, 1};
    EXPECT_EQ(Director_MeasureExpression(open.data(), open.data() + open.size(), &depth), 0u);
}

// Variables with getters of the test's own: the argument byte reaches one fetch only, and a
// column reads its object while it writes its result over it.
uint32_t g_arguments[4];
// Counts the getter's calls; the test sets it to 0 so that its first fetch is recorded at index 0.
int32_t g_fetches;

int32_t GlobalOfArgument(const DIRECTOR_EVENT*, uint32_t argument, DIRECTOR_VALUE* out)
{
    // The mask wraps the index, so more than four fetches overwrite old entries and stay inside
    // the array.
    g_arguments[g_fetches++ & 3] = argument;
    // The kind written here is 0, yet the column test below finds the columns of kind 3: the table
    // entry's kind counts, not the getter's.
    out->kind = 0;
    // Adding a half lets the result show which argument arrived: 7 gives 7.5 and 0 gives 0.5.
    out->value.number = static_cast<float>(argument) + 0.5f;
    return 1;
}

int32_t ColumnDoubling(const DIRECTOR_VALUE* object, DIRECTOR_VALUE* out)
{
    const float was = object->value.number;
    out->value.number = 999.0f;  // the object copy is not disturbed by the write
    // For an object of 0.5 this gives 1.0 + 0.5 = 1.5. If object and out were the same storage,
    // the second read would see 999 and give 1000.
    out->value.number = was * 2.0f + object->value.number;
    return 1;
}

TEST(DirectorExpression, TheArgumentByteGoesToTheNextFetchOnlyAndColumnsReadTheirObject)
{
    // The entry names how its getter is called, and the getter member set next has to be the one
    // of that form.
    DIRECTOR_COLUMN globals[1] = {{3, DIRECTOR_GLOBAL_EVENT_ARGUMENT, {}}};
    globals[0].getter.ofEvent = &GlobalOfArgument;
    DIRECTOR_COLUMN columns[1] = {{0, DIRECTOR_CALL_OBJECT, {}}};
    columns[0].getter.ofObjectOnly = &ColumnDoubling;
    // Static storage starts zeroed, so the kinds other than 3 have no columns.
    static DIRECTOR_KIND_TABLE directory[DIRECTOR_VALUE_KINDS] = {};
    directory[3] = DIRECTOR_KIND_TABLE{columns, 1};
    const DIRECTOR_VARIABLE_TABLES tables{globals, 1, directory};
    Director_SetVariableTables(&tables);
    g_fetches = 0;
    float out = 0.0f;
    // argument 7, global 0 (7.5), global 0 (0.5), add: 8.0
    EXPECT_EQ(Evaluate({11, 7, 1, 0, 0, 1, 0, 0, 5, 0}, &out), 1);
    EXPECT_EQ(out, 8.0f);
    EXPECT_EQ(g_arguments[0], 7u);
    EXPECT_EQ(g_arguments[1], 0u) << "the next fetch receives 0";
    // global 0 (kind 3 by its entry, 0.5), column 0 of kind 3: 0.5 * 2 + 0.5 = 1.5
    EXPECT_EQ(Evaluate({1, 0, 0, 2, 0, 0, 0}, &out), 1);
    EXPECT_EQ(out, 1.5f);
    EXPECT_EQ(Evaluate({1, 0, 0, 2, 0, 1, 0}, &out), 0) << "a column past the table's end";
    // The tables point at arrays local to this test, so they must be taken out before it returns.
    // The checks above are EXPECTs for that reason too: an ASSERT would leave early and skip this
    // line.
    Director_SetVariableTables(nullptr);
    EXPECT_EQ(Evaluate({11, 7, 1, 0, 8, 0}, &out), 0) << "the program's tables again: no pass to read";
}

}  // namespace
