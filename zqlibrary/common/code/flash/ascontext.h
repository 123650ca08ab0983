// The ActionScript interpreter: one context a movie with scripts, running code blocks of
// fixed 16-bit opcodes with explicit lengths on a stack of values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/random.h"
#include "flash/actionscript.h"

// A code block: byte length and the instructions (opcode 16 bits, length 16 bits, operands).
struct AS_CODE_BLOCK {
    uint32_t length;
    const uint8_t* code;
};
static_assert(sizeof(void*) != 4 || sizeof(AS_CODE_BLOCK) == 8);

// The instruction set.
enum : uint16_t {
    AS_OP_PUSH_FLOAT = 3, AS_OP_PUSH_NULL = 4, AS_OP_PUSH_REGISTER = 6, AS_OP_PUSH_BOOLEAN = 7,
    AS_OP_PUSH_INT = 8, AS_OP_PUSH_STRING = 9, AS_OP_DEFINE_FUNCTION = 10, AS_OP_CALL_FUNCTION = 11,
    AS_OP_RETURN = 12, AS_OP_NEW = 13, AS_OP_DELETE_MEMBER = 14, AS_OP_DELETE_VARIABLE = 15,
    AS_OP_CALL_METHOD = 16, AS_OP_SET_MEMBER = 17, AS_OP_GET_MEMBER = 18, AS_OP_STORE_REGISTER = 19,
    AS_OP_DECLARE_LOCAL = 20, AS_OP_DECLARE_LOCAL_VALUE = 21, AS_OP_GET_VARIABLE = 22, AS_OP_SET_VARIABLE = 23,
    AS_OP_ADD = 24, AS_OP_SUBTRACT = 25, AS_OP_DIVIDE = 26, AS_OP_MULTIPLY = 27, AS_OP_REMAINDER = 28,
    AS_OP_INCREMENT = 29, AS_OP_DECREMENT = 30, AS_OP_SHIFT_LEFT = 31, AS_OP_SHIFT_RIGHT = 32,
    AS_OP_SHIFT_RIGHT2 = 33, AS_OP_AND = 34, AS_OP_OR = 35, AS_OP_XOR = 36, AS_OP_LESS = 37,
    AS_OP_GREATER = 38, AS_OP_EQUALS = 39, AS_OP_STRICT_EQUALS = 40, AS_OP_TO_NUMBER = 41,
    AS_OP_TO_STRING = 42, AS_OP_NOT = 44, AS_OP_LOGICAL_OR = 45, AS_OP_LOGICAL_AND = 46,
    AS_OP_BRANCH_IF_TRUE = 47, AS_OP_JUMP = 48, AS_OP_POP = 49, AS_OP_DUPLICATE = 50, AS_OP_POP2 = 51,
    AS_OP_TEXT_LENGTH = 52, AS_OP_SUBSTRING = 53, AS_OP_STOP = 55, AS_OP_PLAY = 56, AS_OP_GOTO_FRAME = 57,
    AS_OP_RANDOM = 59,
};

// Builds the global environment; 1 or 0.
int32_t AsContext_SetUp(ACTIONSCRIPT_CONTEXT* context, FLASH_PLAYER_MEMORY* memory);
void AsContext_TearDown(ACTIONSCRIPT_CONTEXT* context);
// 0 on failure (an allocation, a native, or a malformed instruction), 1 otherwise.
int32_t AsContext_Run(ACTIONSCRIPT_CONTEXT* context, const AS_CODE_BLOCK* block);

// Calls; each leaves the result on the stack. The descriptor is a function value's payload:
// name id, parameter count | body length << 16, parameter ids, body.
int32_t AsContext_CallMethod(ACTIONSCRIPT_CONTEXT* context, ZQACTIONSCRIPT_OBJECT* self, const uint32_t* descriptor,
                             uint32_t argumentCount);
int32_t AsContext_CallValue(ACTIONSCRIPT_CONTEXT* context, const ACTIONSCRIPT_VALUE* function, uint32_t argumentCount);
int32_t AsContext_CallById(ACTIONSCRIPT_CONTEXT* context, ZQACTIONSCRIPT_OBJECT* object, uint32_t id,
                           uint32_t argumentCount);
int32_t AsContext_CallNative(ACTIONSCRIPT_CONTEXT* context, uint32_t number, ZQACTIONSCRIPT_OBJECT* self,
                             uint32_t argumentCount);

// Variables.
int32_t AsContext_GetVariable(ACTIONSCRIPT_CONTEXT* context, uint32_t id, ACTIONSCRIPT_VALUE* out);
int32_t AsContext_SetVariable(ACTIONSCRIPT_CONTEXT* context, uint32_t id, const ACTIONSCRIPT_VALUE* value);
int32_t AsContext_DefineGlobal(ACTIONSCRIPT_CONTEXT* context, uint32_t id, const ACTIONSCRIPT_VALUE* value);
int32_t AsContext_DeleteVariable(ACTIONSCRIPT_CONTEXT* context, uint32_t id);
ZQACTIONSCRIPT_OBJECT* AsContext_GetGlobalObject(ACTIONSCRIPT_CONTEXT* context);

// The stacks, for the movie that enters a run. Each push fails (0) when its stack is full.
int32_t AsContext_Push(ACTIONSCRIPT_CONTEXT* context, ACTIONSCRIPT_VALUE* value);
int32_t AsContext_PushScope(ACTIONSCRIPT_CONTEXT* context, ACTIONSCRIPT_VARIABLES* scope);
void AsContext_PopScope(ACTIONSCRIPT_CONTEXT* context);
int32_t AsContext_PushTarget(ACTIONSCRIPT_CONTEXT* context, ZQACTIONSCRIPT_OBJECT* target);
void AsContext_PopTarget(ACTIONSCRIPT_CONTEXT* context);
int32_t AsContext_PushThis(ACTIONSCRIPT_CONTEXT* context, ZQACTIONSCRIPT_OBJECT* self);
void AsContext_PopThis(ACTIONSCRIPT_CONTEXT* context);
// A fresh stack frame, and its end: every value of the frame is discarded.
int32_t AsContext_BeginFrame(ACTIONSCRIPT_CONTEXT* context);
void AsContext_EndFrame(ACTIONSCRIPT_CONTEXT* context);
// Frees the variables of a scope ring.
void AsContext_FreeVariables(ACTIONSCRIPT_VARIABLES* scope);
void AsVariables_Init(ACTIONSCRIPT_VARIABLES* scope);

// Instructions one outermost run may take, its calls included, before it is stopped with
// failure (0: the default, a million).
void AsContext_SetInstructionBudget(uint32_t instructions);

// The player's own generator (seeded with 100 when the player library starts).
RANDOM_GENERATOR* AsContext_Random();
