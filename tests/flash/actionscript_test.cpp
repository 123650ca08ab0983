/*
 * Checks the type-based accessors of script values and the pop from a context's value stack,
 * without running a script. The stack is a circular list threaded through the values, with the
 * context's own stack member as its sentinel: next is the top, and an empty stack points at
 * itself. Push stands in for the interpreter, and stackCount has to change together with the
 * links.
 */
#include "flash/actionscript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ACTIONSCRIPT_VALUE MakeValue(uint32_t type)
{
    ACTIONSCRIPT_VALUE v;
    // All fields start at zero, so a test sets just those it is about.
    std::memset(&v, 0, sizeof v);
    v.link.next = &v.link;
    v.link.previous = &v.link;
    v.type = type;
    return v;
}

// Pushes at the front, as the interpreter does.
void Push(ACTIONSCRIPT_CONTEXT& c, ACTIONSCRIPT_VALUE& v)
{
    // The new value must take its links from the sentinel before the sentinel is changed.
    v.link.next = c.stack.next;
    v.link.previous = &c.stack;
    // Reaches the old top through the sentinel, so this has to come before the next line. On an
    // empty stack the old top is the sentinel itself, which then gets the new value as its
    // previous link, so no special case is needed.
    c.stack.next->previous = &v.link;
    c.stack.next = &v.link;
    c.stackCount++;
}

ACTIONSCRIPT_CONTEXT MakeContext()
{
    ACTIONSCRIPT_CONTEXT c{};
    c.stack.next = &c.stack;
    c.stack.previous = &c.stack;
    return c;
}

}  // namespace

TEST(ActionScriptValue, OnlyTextBlockAndPointerStringsAreStrings)
{
    // The result is compared with exactly 1 or 0, not merely with true or false.
    const struct { uint32_t type; int32_t isString; } cases[] = {
        {ACTIONSCRIPT_TYPE_UNDEFINED, 0}, {ACTIONSCRIPT_TYPE_NULL, 0}, {ACTIONSCRIPT_TYPE_BOOLEAN, 0},
        {ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING, 1}, {ACTIONSCRIPT_TYPE_STRING, 1},
        {ACTIONSCRIPT_TYPE_NUMBER, 0}, {ACTIONSCRIPT_TYPE_OBJECT, 0}, {ACTIONSCRIPT_TYPE_FUNCTION, 0},
    };
    for (const auto& c : cases) {
        ACTIONSCRIPT_VALUE v = MakeValue(c.type);
        EXPECT_EQ(ActionScriptValue_IsString(&v), c.isString) << "type " << c.type;
    }
}

TEST(ActionScriptValue, ObjectComesFromPayloadForObjectsAndFunctionObjectForFunctions)
{
    // These bytes are never used as objects; they just supply two distinct addresses to compare.
    alignas(4) static char objectStorage[8];
    alignas(4) static char functionStorage[8];
    auto* object = reinterpret_cast<ZQACTIONSCRIPT_OBJECT*>(objectStorage);
    auto* functionObject = reinterpret_cast<ZQACTIONSCRIPT_OBJECT*>(functionStorage);

    ACTIONSCRIPT_VALUE number = MakeValue(ACTIONSCRIPT_TYPE_NUMBER);
    // Both fields hold a plausible address although the type is a number, so an accessor that
    // looked at the fields without the type would be caught. The payload keeps an address in 32
    // bits, so the test needs pointers that fit.
    number.payload[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
    number.functionObject = functionObject;
    EXPECT_EQ(ActionScriptValue_GetObject(&number), nullptr);
    EXPECT_EQ(ActionScriptValue_GetFunction(&number), nullptr);

    ACTIONSCRIPT_VALUE obj = MakeValue(ACTIONSCRIPT_TYPE_OBJECT);
    obj.payload[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
    obj.functionObject = functionObject;
    EXPECT_EQ(ActionScriptValue_GetObject(&obj), object);
    EXPECT_EQ(ActionScriptValue_GetFunction(&obj), nullptr);

    ACTIONSCRIPT_VALUE fn = MakeValue(ACTIONSCRIPT_TYPE_FUNCTION);
    fn.payload[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
    fn.functionObject = functionObject;
    EXPECT_EQ(ActionScriptValue_GetObject(&fn), functionObject) << "a function value gives its function object, not the payload";
    // The result points into the value itself and is good for as long as that value lives.
    EXPECT_EQ(ActionScriptValue_GetFunction(&fn), fn.payload);
}

TEST(ActionScriptStack, PopTakesTheTopAndLinksItToItself)
{
    ACTIONSCRIPT_CONTEXT c = MakeContext();
    ACTIONSCRIPT_VALUE a = MakeValue(ACTIONSCRIPT_TYPE_NUMBER);
    ACTIONSCRIPT_VALUE b = MakeValue(ACTIONSCRIPT_TYPE_BOOLEAN);
    Push(c, a);
    Push(c, b);

    ACTIONSCRIPT_VALUE* top = ActionScript_PopValue(&c);
    EXPECT_EQ(top, &b);
    EXPECT_EQ(c.stackCount, 1u);
    EXPECT_EQ(c.stack.next, &a.link) << "the former second value is the new top";
    EXPECT_EQ(a.link.previous, &c.stack);
    // A popped value no longer refers to the stack, so it can be linked elsewhere or freed without
    // disturbing it.
    EXPECT_EQ(b.link.next, &b.link);
    EXPECT_EQ(b.link.previous, &b.link);

    EXPECT_EQ(ActionScript_PopValue(&c), &a);
    EXPECT_EQ(c.stackCount, 0u);
    // Taking the last value must bring the sentinel back to pointing at itself, which is what
    // marks the stack as empty.
    EXPECT_EQ(c.stack.next, &c.stack);
    EXPECT_EQ(c.stack.previous, &c.stack);
}

TEST(ActionScriptStack, PopOfAnEmptyStackGivesNullAndKeepsTheCount)
{
    ACTIONSCRIPT_CONTEXT c = MakeContext();
    // On an empty stack next is the sentinel. Without a check for that, the pop would hand out
    // part of the context as a value and lower the count below zero.
    EXPECT_EQ(ActionScript_PopValue(&c), nullptr);
    EXPECT_EQ(c.stackCount, 0u);
    EXPECT_EQ(c.stack.next, &c.stack);
}
