// Operand records of the ActionScript interpreter and the small accessors over them.
// The interpreter owns these records; only the fields the accessors touch are laid out here.
#pragma once

#include <cstddef>
#include <cstdint>

class ZQACTIONSCRIPT_OBJECT;

// Links of a circular doubly linked list; a value in no list links to itself.
struct ACTIONSCRIPT_LINK {
    ACTIONSCRIPT_LINK* next;
    ACTIONSCRIPT_LINK* previous;
};

enum : uint32_t {
    ACTIONSCRIPT_TYPE_UNDEFINED = 0,
    ACTIONSCRIPT_TYPE_NULL = 1,
    ACTIONSCRIPT_TYPE_BOOLEAN = 2,
    ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING = 3,  // payload[0]: byte offset in the context's text block
    ACTIONSCRIPT_TYPE_STRING = 4,            // text: pointer to the characters
    ACTIONSCRIPT_TYPE_NUMBER = 5,            // payload[0]: 32-bit float
    ACTIONSCRIPT_TYPE_OBJECT = 6,            // payload[0]: ZQACTIONSCRIPT_OBJECT*
    ACTIONSCRIPT_TYPE_FUNCTION = 7,          // payload: function description; functionObject
};

struct ACTIONSCRIPT_VALUE {
    ACTIONSCRIPT_LINK link;  // first, so a link found in a list is its value
    uint32_t unused;
    const char* text;
    uint32_t payload[4];
    ZQACTIONSCRIPT_OBJECT* functionObject;
    uint32_t type;
};
static_assert(sizeof(void*) != 4 || sizeof(ACTIONSCRIPT_VALUE) == 40);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, text) == 12);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, payload) == 16);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, functionObject) == 32);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, type) == 36);

// The interpreter's state as far as the value stack: the sentinel's next link is the top.
struct ACTIONSCRIPT_CONTEXT {
    uint32_t leading[2];
    ACTIONSCRIPT_LINK stack;
    uint32_t stackCount;
};
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_CONTEXT, stack) == 8);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_CONTEXT, stackCount) == 16);

// 1 for a string value (text-block or by pointer), else 0.
int32_t ActionScriptValue_IsString(const ACTIONSCRIPT_VALUE* value);
// The object an object value holds, or a function value's function object; null otherwise.
ZQACTIONSCRIPT_OBJECT* ActionScriptValue_GetObject(const ACTIONSCRIPT_VALUE* value);
// The function description (the payload) of a function value; null otherwise.
uint32_t* ActionScriptValue_GetFunction(ACTIONSCRIPT_VALUE* value);
// Takes the top value off the stack and links it to itself; null when the stack is empty.
ACTIONSCRIPT_VALUE* ActionScript_PopValue(ACTIONSCRIPT_CONTEXT* context);
