/*
 * Runs small assembled scripts through the action interpreter and checks what they leave on the
 * value stack, and also covers the memory pools, text conversion and object rules. The fixture
 * sets up the player memory, then a context that uses it, then a timeline scope, and takes them
 * down in reverse. Its teardown demands that no pooled item is still live, so a test has to free
 * or drop what it made. A script pushes its operands before the opcode that uses them. Variables
 * set by one run are still there for the next run in the same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "flash/actionscript.h"
#include "flash/ascontext.h"
#include "tools/flash/flashheap.h"
#include "tools/flash/flashwriter.h"

namespace {

// Refuses the allocation with the given number (0-based), passes every other one on.
class FAILING_HEAP : public ZQHEAPINTERFACE {
public:
    // The parent does the real work and is not owned. Because frees go to it as well, its count of
    // allocated blocks shows what a failed set-up left behind.
    FAILING_HEAP(ZQHEAPINTERFACE* parent, int32_t failAt) : ZQHEAPINTERFACE(0x1234), parent(parent), failAt(failAt) {}
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file, int32_t line) override
    {
        // The refused request is counted too, so exactly one is refused and later ones pass again.
        if (count++ == failAt) return nullptr;
        return parent->Alloc(size, alignment, mode, file, line);
    }
    void Free(void* block, const char16_t* file, int32_t line) override { parent->Free(block, file, line); }
    ZQHEAPINTERFACE* parent;
    int32_t failAt;
    int32_t count = 0;
};

const uint32_t kCounts[FLASH_POOL_COUNT] = {8, 8, 8, 8, 8, 512, 512, 512, 512};

class Interpreter : public ::testing::Test {
protected:
    void SetUp() override
    {
        memory = std::make_unique<FLASH_PLAYER_MEMORY>();
        FlashMem_Init(memory.get(), &heap.heap);
        // The context takes its values from these pools, so they must exist before it is set up.
        ASSERT_EQ(FlashMem_SetUp(memory.get(), kCounts, 64 * 1024), 1);
        context = std::make_unique<ACTIONSCRIPT_CONTEXT>();
        ASSERT_EQ(AsContext_SetUp(context.get(), memory.get()), 1);
        AsVariables_Init(&timeline);
        // Gives scripts outside any function a scope for their variables.
        AsContext_PushScope(context.get(), &timeline);
    }
    void TearDown() override
    {
        // The timeline belongs to the fixture, so its variables are released here and not left to
        // the context. This must happen before the live count is read.
        AsContext_FreeVariables(&timeline);
        AsContext_TearDown(context.get());
        EXPECT_EQ(memory->liveCount, 0) << "every pooled item goes back when the context is torn down";
        FlashMem_TearDown(memory.get());
    }
    uint32_t Id(const std::string& s) { return pool.Id(s); }
    // Returns 1 when the script ran to its end and 0 when it was stopped. Code and pool bytes are
    // kept in members because the block and the context point into them.
    int32_t Run(const AS_ASSEMBLER& a)
    {
        code = a.Bytes();
        // Taken anew for each run, since Id may have added strings. The assignment can move the
        // buffer, so the context's pointer is set again after it.
        poolBytes = pool.Bytes();
        context->stringPool = reinterpret_cast<const char*>(poolBytes.data());
        AS_CODE_BLOCK block{static_cast<uint32_t>(code.size()), code.data()};
        return AsContext_Run(context.get(), &block);
    }
    // The cast relies on the link lying at the very start of a value. Null means an empty stack.
    ACTIONSCRIPT_VALUE* Top() { return context->stackCount ? reinterpret_cast<ACTIONSCRIPT_VALUE*>(context->stack.next) : nullptr; }
    std::string TopText()
    {
        char buffer[512];
        // The text may lie in the local buffer, so it is copied into a string before returning.
        // Some values, such as native functions, have no text and give null.
        const char* t = AsValue_ToString(Top(), buffer, context.get());
        return t ? t : "(null)";
    }
    float TopNumber() { return AsValue_ToNumber(Top(), context.get()); }
    // Popping just unlinks a value; it has to be freed as well, or the live count in the teardown
    // would not reach 0.
    void Drop()
    {
        while (context->stackCount) FlashMem_FreeValue(ActionScript_PopValue(context.get()));
    }

    // Declared first and so destroyed last, after the memory and the context that take blocks from
    // it.
    FLASH_TEST_HEAP heap{8u << 20, u"flash test"};
    std::unique_ptr<FLASH_PLAYER_MEMORY> memory;
    std::unique_ptr<ACTIONSCRIPT_CONTEXT> context;
    ACTIONSCRIPT_VARIABLES timeline;
    FLASH_POOL_WRITER pool;
    std::vector<uint8_t> code, poolBytes;
};

}  // namespace

TEST(FlashMemory, SetUpThatFailsAnywhereGivesEverythingBack)
{
    FLASH_TEST_HEAP heap{8u << 20, u"flash test"};
    const uint32_t before = heap.heap.GetAllocatedCount();
    // Set-up makes ten allocations, so refusing number 0 to 9 in turn covers each point of
    // failure. After each one the blocks already taken must be back in the heap.
    for (int32_t failAt = 0; failAt < 10; ++failAt) {
        FAILING_HEAP failing(&heap.heap, failAt);
        auto m = std::make_unique<FLASH_PLAYER_MEMORY>();
        FlashMem_Init(m.get(), &failing);
        EXPECT_EQ(FlashMem_SetUp(m.get(), kCounts, 4096), 0) << "allocation " << failAt << " refused";
        EXPECT_EQ(m->initResult, 0);
        EXPECT_EQ(heap.heap.GetAllocatedCount(), before) << "allocation " << failAt << " refused: blocks left taken";
    }
    // Number 100 is never reached, so this heap refuses nothing and just counts.
    FAILING_HEAP passing(&heap.heap, 100);
    auto m = std::make_unique<FLASH_PLAYER_MEMORY>();
    FlashMem_Init(m.get(), &passing);
    ASSERT_EQ(FlashMem_SetUp(m.get(), kCounts, 4096), 1);
    EXPECT_EQ(passing.count, 10) << "an arena and nine pool blocks";
    FlashMem_TearDown(m.get());
    EXPECT_EQ(heap.heap.GetAllocatedCount(), before);
}

TEST(FlashMemory, PoolsHoldTheirCountsAndCountLiveItems)
{
    FLASH_TEST_HEAP heap{8u << 20, u"flash test"};
    auto m = std::make_unique<FLASH_PLAYER_MEMORY>();
    FlashMem_Init(m.get(), &heap.heap);
    // Counts of 0 must not make the set-up fail.
    const uint32_t counts[FLASH_POOL_COUNT] = {0, 0, 0, 0, 0, 0, 3, 0, 5};
    ASSERT_EQ(FlashMem_SetUp(m.get(), counts, 4096), 1);
    std::vector<ACTIONSCRIPT_VALUE*> values;
    while (ACTIONSCRIPT_VALUE* v = FlashMem_NewValue(m.get())) values.push_back(v);
    // The pool may hold more than it was asked for, so the loop above takes values until it gets
    // null.
    EXPECT_GE(values.size(), 5u) << "a pool holds at least its count";
    EXPECT_EQ(m->liveCount, static_cast<int32_t>(values.size()));
    for (ACTIONSCRIPT_VALUE* v : values) FlashMem_FreeValue(v);
    EXPECT_EQ(m->liveCount, 0);
    FlashMem_TearDown(m.get());
}

TEST(ActionScriptText, ParsesNumbersAsThePlayerDoes)
{
    // Reading stops at the first character that does not fit, so "12abc" is 12 and "abc" is 0. A
    // number too large for a float becomes the largest finite one, not infinity, and one that is
    // too small becomes 0. Infinity comes just from its own spelling.
    const struct { const char* text; float expected; } cases[] = {
        {"1.#INF", INFINITY}, {"-1.#INF", -INFINITY}, {"1e39", 3.4028235e38f}, {"1e-39", 0.0f}, {"12abc", 12.0f},
        {"", 0.0f}, {"abc", 0.0f}, {"3.5", 3.5f}, {"-2.5e2", -250.0f}, {"+7", 7.0f}, {"1E3", 1000.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(AsText_ToNumber(c.text), c.expected) << c.text;
    // NaN is not equal to itself, so it cannot be a row in the table.
    EXPECT_TRUE(std::isnan(AsText_ToNumber("1.#QNAN")));
    EXPECT_TRUE(std::isnan(AsText_ToNumber("1.#SNAN")));
    EXPECT_EQ(AsText_ToNumber(nullptr), 0.0f);
}

TEST_F(Interpreter, ConversionsGiveTheExactTexts)
{
    ACTIONSCRIPT_VALUE v;
    AsValue_Construct(&v, memory.get());
    char buffer[512];
    AsValue_SetNumber(&v, 3.0f);
    EXPECT_STREQ(AsValue_ToString(&v, buffer, context.get()), "3.000000");
    // Any non-zero number counts as true; the text does not show the 7.
    AsValue_SetBoolean(&v, 7);
    EXPECT_STREQ(AsValue_ToString(&v, buffer, context.get()), "True");
    AsValue_SetBoolean(&v, 0);
    EXPECT_STREQ(AsValue_ToString(&v, buffer, context.get()), "False");
    AsValue_SetUndefined(&v);
    EXPECT_STREQ(AsValue_ToString(&v, buffer, context.get()), "Undefined");
    AsValue_SetNull(&v);
    EXPECT_STREQ(AsValue_ToString(&v, buffer, context.get()), "Null");
    AsValue_SetNativeFunction(&v, 3);
    EXPECT_EQ(AsValue_ToString(&v, buffer, context.get()), nullptr);

    // The words true and false are matched without regard to case. Other text is read as a number,
    // so "0.5" is true, and "abc" reads as 0 and is false.
    const struct { const char* text; int32_t truth; } booleans[] = {
        {"FALSE", 0}, {"True", 1}, {"0", 0}, {"0.5", 1}, {"abc", 0}, {"", 0},
    };
    for (const auto& b : booleans) {
        ASSERT_EQ(AsValue_SetOwnedString(&v, b.text), 1);
        EXPECT_EQ(AsValue_ToBoolean(&v, context.get()), b.truth) << b.text;
    }
    ZQACTIONSCRIPT_OBJECT* o = FlashMem_NewObject(memory.get());
    AsValue_SetObject(&v, o);
    // The value holds its own reference, so the object outlives the release of the one that came
    // with its creation.
    AsObject_Release(o);
    EXPECT_EQ(AsValue_ToBoolean(&v, context.get()), 0) << "an object whose text is no number is false";

    // The pool-less conversion reads a pool string as empty.
    poolBytes = pool.Bytes();
    const uint32_t five = pool.Id("5");
    // Taken again because "5" was added to the pool after the first copy.
    poolBytes = pool.Bytes();
    context->stringPool = reinterpret_cast<const char*>(poolBytes.data());
    AsValue_SetPoolString(&v, five);
    EXPECT_EQ(AsValue_ToNumber(&v, context.get()), 5.0f);
    // Without a context there is no pool in which to look up the id.
    EXPECT_EQ(AsValue_ToNumberNoPool(&v), 0.0f);
    AsValue_Clear(&v);
}

TEST_F(Interpreter, ObjectsKeepPrototypeAndArrayRules)
{
    ZQACTIONSCRIPT_OBJECT* o = FlashMem_NewObject(memory.get());
    ASSERT_NE(o, nullptr);
    ACTIONSCRIPT_VALUE v, got;
    AsValue_Construct(&v, memory.get());
    AsValue_Construct(&got, memory.get());
    // An object to which nothing was added already answers to this name, with native function 2.
    ASSERT_EQ(o->Get(AS_ID_ADDPROPERTY, &got), 1);
    EXPECT_EQ(got.type, ACTIONSCRIPT_TYPE_NATIVE_FUNCTION);
    EXPECT_EQ(got.payload[0], 2u);

    EXPECT_EQ(o->Delete(AS_ID_PROTOTYPE), 0) << "the prototype cannot be deleted";
    EXPECT_EQ(o->Get(AS_ID_PROTOTYPE, &got), 1);
    AsValue_SetNumber(&v, 4.0f);
    EXPECT_EQ(o->Set(AS_ID_PROTOTYPE, &v), 1);
    ASSERT_EQ(o->Get(AS_ID_PROTOTYPE, &got), 1);
    EXPECT_EQ(AsValue_ToNumber(&got, context.get()), 4.0f) << "setting property 29 replaces the prototype value";

    // Setting element 9 makes the length 9 + 1 = 10. Setting a lower one afterwards must not
    // shrink it.
    EXPECT_EQ(o->SetElement(9, &v), 1);
    EXPECT_EQ(o->length, 10);
    EXPECT_EQ(o->SetElement(2, &v), 1);
    EXPECT_EQ(o->length, 10);
    // Cutting the length to 3 removes the elements from index 3 on: 9 is gone and 2 stays.
    AsObject_SetLength(o, 3);
    EXPECT_EQ(o->length, 3);
    EXPECT_EQ(o->GetElement(9), nullptr);
    EXPECT_NE(o->GetElement(2), nullptr);

    // A property found through the prototype chain; cycles end the walk.
    ZQACTIONSCRIPT_OBJECT* parent = FlashMem_NewObject(memory.get());
    AsValue_SetNumber(&v, 8.0f);
    parent->Set(777, &v);
    AsValue_SetObject(&v, parent);
    o->Set(AS_ID_PROTOTYPE, &v);
    ASSERT_EQ(o->Get(777, &got), 1);
    EXPECT_EQ(AsValue_ToNumber(&got, context.get()), 8.0f);
    AsValue_SetObject(&v, o);
    // Now each object is the other's prototype, so a search for an absent name would go round for
    // ever if nothing ended it.
    parent->Set(AS_ID_PROTOTYPE, &v);
    EXPECT_EQ(o->Get(778, &got), 0) << "a prototype cycle ends the search";
    // Drops just the test's own reference; the parent stays alive as the prototype of o and is
    // still used below.
    AsObject_Release(parent);
    // The cycle is torn by hand: cycles live until the memory goes.
    AsValue_SetUndefined(&v);
    parent->Set(AS_ID_PROTOTYPE, &v);
    AsValue_Clear(&got);
    AsObject_Release(o);
}

TEST_F(Interpreter, AddingANumberAndTextConcatenates)
{
    AS_ASSEMBLER a;
    // The number becomes the text "1.000000" before the "2" is put after it.
    a.PushInt(1).PushString(Id("2")).Op(AS_OP_ADD);
    ASSERT_EQ(Run(a), 1);
    EXPECT_EQ(Top()->type, ACTIONSCRIPT_TYPE_STRING);
    EXPECT_EQ(TopText(), "1.0000002");
    Drop();
    AS_ASSEMBLER b;
    b.PushInt(1).PushFloat(2.5f).Op(AS_OP_ADD);
    ASSERT_EQ(Run(b), 1);
    EXPECT_EQ(Top()->type, ACTIONSCRIPT_TYPE_NUMBER);
    EXPECT_EQ(TopNumber(), 3.5f);
    Drop();
}

TEST_F(Interpreter, ArithmeticAndComparisonTable)
{
    const uint32_t hello = Id("hello");
    struct CASE {
        const char* what;
        AS_ASSEMBLER code;
        float expected;
    };
    std::vector<CASE> cases;
    // The left operand is pushed first, so the right one is on top when the opcode runs.
    auto two = [](float l, float r, uint16_t op) {
        AS_ASSEMBLER a;
        a.PushFloat(l).PushFloat(r).Op(op);
        return a;
    };
    // Plain equality allows a small difference and 0.0005 is within it; strict equality does not.
    cases.push_back({"1 == 1.0005", two(1, 1.0005f, AS_OP_EQUALS), 1});
    cases.push_back({"1 === 1.0005", two(1, 1.0005f, AS_OP_STRICT_EQUALS), 0});
    cases.push_back({"-8 >> 1 (32)", two(-8, 1, AS_OP_SHIFT_RIGHT), -4});
    cases.push_back({"-8 >> 1 (33)", two(-8, 1, AS_OP_SHIFT_RIGHT2), -4});
    // The shift count wraps at 32, so 33 acts as 1 and 3 << 1 is 6.
    cases.push_back({"3 << 33", two(3, 33, AS_OP_SHIFT_LEFT), 6});
    cases.push_back({"7 % 3", two(7, 3, AS_OP_REMAINDER), 1});
    // The remainder takes the sign of the left operand.
    cases.push_back({"-7 % 3", two(-7, 3, AS_OP_REMAINDER), -1});
    cases.push_back({"6 % 3", two(6, 3, AS_OP_REMAINDER), 0});
    // A zero on both sides gives 0, while 5 % 0 further down gives NaN.
    cases.push_back({"0 % 0", two(0, 0, AS_OP_REMAINDER), 0});
    cases.push_back({"10 - 4", two(10, 4, AS_OP_SUBTRACT), 6});
    cases.push_back({"1 / 4", two(1, 4, AS_OP_DIVIDE), 0.25f});
    cases.push_back({"12 & 10", two(12, 10, AS_OP_AND), 8});
    cases.push_back({"12 ^ 10", two(12, 10, AS_OP_XOR), 6});
    cases.push_back({"2 < 3", two(2, 3, AS_OP_LESS), 1});
    cases.push_back({"2 > 3", two(2, 3, AS_OP_GREATER), 0});
    {
        AS_ASSEMBLER a;  // pool string and owned string of the same text
        // The conversion replaces the upper pool string with an owned copy. Plain equality
        // compares the characters, while the strict form below also tells the two kinds of string
        // apart.
        a.PushString(hello).PushString(hello).Op(AS_OP_TO_STRING).Op(AS_OP_EQUALS);
        cases.push_back({"pool == owned", a, 1});
    }
    {
        AS_ASSEMBLER a;
        a.PushString(hello).PushString(hello).Op(AS_OP_TO_STRING).Op(AS_OP_STRICT_EQUALS);
        cases.push_back({"pool === owned", a, 0});
    }
    {
        AS_ASSEMBLER a;
        // Null can be pushed by the general push instruction or by an opcode of its own; both must
        // give equal values.
        a.PushNull().Op(AS_OP_PUSH_NULL).Op(AS_OP_EQUALS);
        cases.push_back({"null == null", a, 1});
    }
    {
        AS_ASSEMBLER a;
        a.PushString(Id("abc")).PushString(Id("abd")).Op(AS_OP_LESS);
        cases.push_back({"abc < abd", a, 1});
    }
    {
        AS_ASSEMBLER a;
        a.PushString(hello).PushString(AS_ID_LENGTH).Op(AS_OP_GET_MEMBER);
        cases.push_back({"hello.length", a, 5});
    }
    {
        AS_ASSEMBLER a;
        a.PushString(hello).Op(AS_OP_TEXT_LENGTH);
        cases.push_back({"length of hello", a, 5});
    }
    {
        AS_ASSEMBLER a;
        a.PushInt(0).Op(AS_OP_RANDOM);
        cases.push_back({"random 0", a, 0});
    }
    for (CASE& c : cases) {
        ASSERT_EQ(Run(c.code), 1) << c.what;
        // Exactly one value may be left: the operands are used up and one result takes their
        // place.
        ASSERT_EQ(context->stackCount, 1u) << c.what;
        EXPECT_EQ(TopNumber(), c.expected) << c.what;
        Drop();
    }
    AS_ASSEMBLER nan;
    nan.PushFloat(5).PushFloat(0).Op(AS_OP_REMAINDER);
    ASSERT_EQ(Run(nan), 1);
    EXPECT_TRUE(std::isnan(TopNumber())) << "a zero right operand gives NaN and does not loop";
    Drop();
    for (int i = 0; i < 50; ++i) {
        AS_ASSEMBLER r;
        // The limit itself is a possible result, so 2 allows 0, 1 and 2. The loop checks the
        // range, not that each number turns up.
        r.PushInt(2).Op(AS_OP_RANDOM);
        ASSERT_EQ(Run(r), 1);
        const float x = TopNumber();
        EXPECT_TRUE(x == 0 || x == 1 || x == 2) << x;
        Drop();
    }
}

TEST_F(Interpreter, StringMethods)
{
    const uint32_t subject = Id("Hello World");
    struct CASE {
        uint32_t method;
        std::vector<float> args;
        std::string text;
    };
    // Positions past the end are cut to the text: slice(6, 99) gives "World" and substr(50, 3)
    // gives an empty string. The character code of 'H' is a number and so reads as "72.000000".
    const CASE cases[] = {
        {AS_ID_CHARAT, {4}, "o"},           {AS_ID_SUBSTR, {6, 3}, "Wor"},       {AS_ID_SUBSTRING, {0, 5}, "Hello"},
        {AS_ID_SLICE, {6, 99}, "World"},    {AS_ID_TOUPPERCASE, {}, "HELLO WORLD"}, {AS_ID_TOLOWERCASE, {}, "hello world"},
        {AS_ID_CHARCODEAT, {0}, "72.000000"}, {AS_ID_SUBSTR, {50, 3}, ""},
    };
    for (const CASE& c : cases) {
        AS_ASSEMBLER a;
        // Arguments go on last first, so that the first one is popped first. For substr(6, 3) the
        // pushes are 3, 6, the count 2, the subject and the method name. The loop also copes with
        // no arguments.
        for (size_t i = c.args.size(); i-- > 0;) a.PushFloat(c.args[i]);
        a.PushInt(static_cast<int32_t>(c.args.size())).PushString(subject).PushString(c.method).Op(AS_OP_CALL_METHOD);
        ASSERT_EQ(Run(a), 1) << c.method;
        ASSERT_EQ(context->stackCount, 1u) << c.method;
        EXPECT_EQ(TopText(), c.text) << "method " << c.method;
        Drop();
    }
    AS_ASSEMBLER find;
    find.PushInt(0).PushString(Id("o")).PushInt(2).PushString(subject).PushString(AS_ID_INDEXOF).Op(AS_OP_CALL_METHOD);
    ASSERT_EQ(Run(find), 1);
    // The first 'o' of "Hello World" is at index 4, counted from 0.
    EXPECT_EQ(TopNumber(), 4.0f);
    Drop();
    AS_ASSEMBLER from;  // String.fromCharCode(65): the String variable stays a string
    from.PushInt(65).PushInt(1).PushString(AS_ID_STRING).Op(AS_OP_GET_VARIABLE).PushString(AS_ID_FROMCHARCODE)
        .Op(AS_OP_CALL_METHOD);
    ASSERT_EQ(Run(from), 1);
    EXPECT_EQ(TopText(), "A");
    Drop();
}

TEST_F(Interpreter, ArraysJoinWithTrailingCommasAndReportTheirLength)
{
    const uint32_t arr = Id("arr");
    AS_ASSEMBLER a;
    // arr = new Array; arr[0] = "x"; arr[1] = 2; arr.toString(); arr.length
    a.PushString(arr).PushInt(0).PushString(AS_ID_ARRAY).Op(AS_OP_NEW).Op(AS_OP_SET_VARIABLE);
    // Setting a member takes the object, then the index or name, then the value.
    a.PushString(arr).Op(AS_OP_GET_VARIABLE).PushInt(0).PushString(Id("x")).Op(AS_OP_SET_MEMBER);
    a.PushString(arr).Op(AS_OP_GET_VARIABLE).PushInt(1).PushInt(2).Op(AS_OP_SET_MEMBER);
    a.PushInt(0).PushString(arr).Op(AS_OP_GET_VARIABLE).PushString(AS_ID_TOSTRING).Op(AS_OP_CALL_METHOD);
    a.PushString(arr).Op(AS_OP_GET_VARIABLE).PushString(AS_ID_LENGTH).Op(AS_OP_GET_MEMBER);
    ASSERT_EQ(Run(a), 1);
    // Both results stay on the stack, the joined text below and the length on top, so the length
    // is freed before the text is read.
    ASSERT_EQ(context->stackCount, 2u);
    EXPECT_EQ(TopNumber(), 2.0f) << "length through the accessor of the array prototype";
    FlashMem_FreeValue(ActionScript_PopValue(context.get()));
    // A comma follows each element, the last one included, and the number appears in its long
    // form.
    EXPECT_EQ(TopText(), "x,2.000000,");
    Drop();
    // Setting length through the accessor cuts the elements.
    AS_ASSEMBLER b;
    // The array comes from the run before; it lives in the timeline scope.
    b.PushString(arr).Op(AS_OP_GET_VARIABLE).PushString(AS_ID_LENGTH).PushInt(1).Op(AS_OP_SET_MEMBER);
    b.PushString(arr).Op(AS_OP_GET_VARIABLE).PushString(AS_ID_LENGTH).Op(AS_OP_GET_MEMBER);
    ASSERT_EQ(Run(b), 1);
    EXPECT_EQ(TopNumber(), 1.0f);
    Drop();
}

TEST_F(Interpreter, SetVariableInAFunctionMakesALocal)
{
    const uint32_t x = Id("x"), f = Id("f");
    AS_ASSEMBLER body;
    // Sets x and reads it back inside the function, so the returned 5 shows which x the function
    // saw.
    body.PushString(x).PushInt(5).Op(AS_OP_SET_VARIABLE).PushString(x).Op(AS_OP_GET_VARIABLE).Op(AS_OP_RETURN);
    AS_ASSEMBLER a;
    a.DefineFunction(f, {}, body);
    // A global x of 1, then f(), then x read again.
    ACTIONSCRIPT_VALUE one;
    AsValue_Construct(&one, memory.get());
    AsValue_SetNumber(&one, 1.0f);
    // The global must exist before the run; the final read of x would otherwise prove nothing.
    AsContext_DefineGlobal(context.get(), x, &one);
    a.PushInt(0).PushString(f).Op(AS_OP_CALL_FUNCTION);
    a.PushString(x).Op(AS_OP_GET_VARIABLE);
    ASSERT_EQ(Run(a), 1);
    ASSERT_EQ(context->stackCount, 2u);
    EXPECT_EQ(TopNumber(), 1.0f) << "the global keeps its value";
    FlashMem_FreeValue(ActionScript_PopValue(context.get()));
    EXPECT_EQ(TopNumber(), 5.0f) << "the function saw its own local";
    Drop();
}

TEST_F(Interpreter, FunctionsTakeParametersAndConstructorsRun)
{
    const uint32_t add = Id("add"), a1 = Id("a"), b1 = Id("b"), point = Id("Point"), px = Id("px"), p = Id("p");
    AS_ASSEMBLER body;
    // Subtraction shows the order of the arguments: 10 - 3 is 7, while swapped parameters would
    // give -7.
    body.PushString(a1).Op(AS_OP_GET_VARIABLE).PushString(b1).Op(AS_OP_GET_VARIABLE).Op(AS_OP_SUBTRACT).Op(AS_OP_RETURN);
    AS_ASSEMBLER ctor;  // this.px = first argument
    ctor.PushString(AS_ID_THIS).Op(AS_OP_GET_VARIABLE).PushString(px).PushString(a1).Op(AS_OP_GET_VARIABLE)
        .Op(AS_OP_SET_MEMBER);
    AS_ASSEMBLER a;
    a.DefineFunction(add, {a1, b1}, body).DefineFunction(point, {a1}, ctor);
    a.PushInt(3).PushInt(10).PushInt(2).PushString(add).Op(AS_OP_CALL_FUNCTION);  // add(10, 3)
    // The name p goes on first and waits below the new object, so that setting the variable finds
    // name and value in order.
    a.PushString(p).PushInt(42).PushInt(1).PushString(point).Op(AS_OP_NEW).Op(AS_OP_SET_VARIABLE);
    a.PushString(p).Op(AS_OP_GET_VARIABLE).PushString(px).Op(AS_OP_GET_MEMBER);
    ASSERT_EQ(Run(a), 1);
    ASSERT_EQ(context->stackCount, 2u);
    EXPECT_EQ(TopNumber(), 42.0f) << "the constructor ran on the new object";
    FlashMem_FreeValue(ActionScript_PopValue(context.get()));
    EXPECT_EQ(TopNumber(), 7.0f) << "arguments are popped first parameter first";
    Drop();
}

TEST_F(Interpreter, BranchesLoop)
{
    // r0 = 0; do r0++ while (r0 < 5)
    AS_ASSEMBLER a;
    // Storing to a register leaves the value on the stack, hence the pop before the loop starts.
    a.PushInt(0).StoreRegister(0).Op(AS_OP_POP).Label(1);
    // The stored value is still on the stack and becomes the left side of the comparison. With 1
    // to 4 in the register the branch goes back; at 5 the test 5 < 5 fails and the loop ends.
    a.PushRegister(0).Op(AS_OP_INCREMENT).StoreRegister(0).PushInt(5).Op(AS_OP_LESS).BranchIfTrue(1);
    a.Op(AS_OP_POP).PushRegister(0);
    ASSERT_EQ(Run(a), 1);
    EXPECT_EQ(TopNumber(), 5.0f);
    Drop();
}

TEST_F(Interpreter, MalformedCodeStopsWithFailure)
{
    struct CASE {
        const char* what;
        AS_ASSEMBLER code;
    };
    std::vector<CASE> cases;
    // Raw writes the declared length as given, even when it is wrong. A length of 0 would keep the
    // interpreter on the same instruction for ever.
    cases.push_back({"length 0", AS_ASSEMBLER().Raw(AS_OP_PUSH_NULL, 0, {})});
    cases.push_back({"length past the block", AS_ASSEMBLER().Raw(AS_OP_PUSH_NULL, 40, {})});
    // The length of 4 covers the header alone, so nothing is left for the operand.
    cases.push_back({"operand past the instruction", AS_ASSEMBLER().Raw(AS_OP_PUSH_INT, 4, {})});
    cases.push_back({"register 5", AS_ASSEMBLER().PushRegister(5)});
    cases.push_back({"store register 9", AS_ASSEMBLER().PushInt(1).StoreRegister(9)});
    cases.push_back({"branch before the block", AS_ASSEMBLER().Op32(AS_OP_JUMP, 0xFFFFFF00u)});
    cases.push_back({"branch past the block", AS_ASSEMBLER().Op32(AS_OP_JUMP, 400)});
    // Each instruction is valid here, so the run has to be stopped by a limit of its own.
    cases.push_back({"a loop without end", AS_ASSEMBLER().Label(1).Jump(1)});
    cases.push_back({"truncated header", AS_ASSEMBLER().Raw(AS_OP_PUSH_NULL, 4, {}).Raw(0, 0, {})});
    {
        AS_ASSEMBLER body;
        AS_ASSEMBLER a;
        a.DefineFunction(0, {1, 2}, body);
        std::vector<uint8_t> bytes = a.Bytes();
        // The length is little-endian, so FF 7F reads as 0x7FFF, or 32767 bytes.
        bytes[10] = 0xFF;  // body length 0x7FFF, past the block
        bytes[11] = 0x7F;
        AS_ASSEMBLER raw;
        // Raw writes a header itself, so the 4 header bytes of the copied instruction are left
        // out.
        raw.Raw(AS_OP_DEFINE_FUNCTION, static_cast<uint16_t>(bytes.size()),
                std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
        cases.push_back({"function body past the block", raw});
    }
    for (CASE& c : cases) {
        EXPECT_EQ(Run(c.code), 0) << c.what;
        // A script that was stopped may leave values behind, and these must go before the next
        // case.
        Drop();
    }
}

TEST_F(Interpreter, RecursionPastTheStacksFails)
{
    const uint32_t f = Id("f");
    AS_ASSEMBLER body;
    // The function calls itself with no condition, so just the depth limit can end it.
    body.PushInt(0).PushString(f).Op(AS_OP_CALL_FUNCTION).Op(AS_OP_RETURN);
    AS_ASSEMBLER a;
    a.DefineFunction(f, {}, body).PushInt(0).PushString(f).Op(AS_OP_CALL_FUNCTION);
    EXPECT_EQ(Run(a), 0) << "calls deeper than the 256-entry stacks stop the script";
    // Failure has to unwind the frames and scopes that were open, or the next run would start
    // inside a dead call.
    EXPECT_EQ(context->frameIndex, 0u);
    EXPECT_EQ(context->scopeDepth, 1u) << "the timeline scope is back on top";
    Drop();
}

TEST_F(Interpreter, NativesOfTheGlobalObject)
{
    AS_ASSEMBLER a;
    a.PushString(Id("yes")).PushInt(1).PushString(AS_ID_BOOLEAN).Op(AS_OP_CALL_FUNCTION);
    ASSERT_EQ(Run(a), 1);
    EXPECT_EQ(Top()->type, ACTIONSCRIPT_TYPE_BOOLEAN);
    // "yes" is neither true nor a number, so it converts to 0.
    EXPECT_EQ(Top()->payload[0], 0u) << "Boolean of a text that is no number";
    Drop();
    // addProperty: a getter made of a script function.
    const uint32_t o = Id("o"), v = Id("v");
    AS_ASSEMBLER getter;
    getter.PushInt(99).Op(AS_OP_RETURN);
    AS_ASSEMBLER b;
    b.PushString(o).PushInt(0).PushString(AS_ID_ARRAY).Op(AS_OP_NEW).Op(AS_OP_SET_VARIABLE);
    // The call is addProperty("v", getter, null), with the arguments pushed last first. A function
    // defined with name 0 stays on the stack as a value and serves as the getter. The pop at the
    // end removes the result of the call.
    b.Op(AS_OP_PUSH_NULL).DefineFunction(0, {}, getter).PushString(v).PushInt(3).PushString(o).Op(AS_OP_GET_VARIABLE)
        .PushString(AS_ID_ADDPROPERTY).Op(AS_OP_CALL_METHOD).Op(AS_OP_POP);
    // Nothing was ever stored under v, so the 99 can come just from running the getter.
    b.PushString(o).Op(AS_OP_GET_VARIABLE).PushString(v).Op(AS_OP_GET_MEMBER);
    ASSERT_EQ(Run(b), 1);
    EXPECT_EQ(TopNumber(), 99.0f);
    Drop();
}
