// The input gesture engine: per controller a list of gesture groups (one per context), each with
// an enable test and a list of gestures. A gesture is a program of words for a small interpreter
// or a native step function; each frame it advances through at most one wait point. Records come
// from fixed pools when a controller starts driving a player.
#pragma once

#include <cstdint>

enum : int32_t {
    GESTURE_GROUP_POOL = 120,
    GESTURE_POOL = 1100,
    GESTURE_REGISTERS = 5,
    GESTURE_NATIVE_WORDS = 4,  // a native's own words kept between its steps
};

// Register 1's value for a wait point without a time limit.
constexpr float GESTURE_NO_LIMIT = 524287.0f;

// Arguments of a function a program calls; the arity is the opcode's.
struct GESTURE_CALL_ARGS {
    int32_t a;
    int32_t b;
    float f;
};
typedef float (*GESTURE_FN)(const GESTURE_CALL_ARGS* args);
typedef int32_t (*GESTURE_TEST)();
typedef void (*GESTURE_UPDATE)(float dt);
typedef void (*GESTURE_EXIT)();
typedef void (*GESTURE_NATIVE)();

struct GESTURE_RESULT {
    int32_t start;  // 1: perform the step's actions; 0: evaluate its wait
    int32_t step;
    int32_t advance;
    int32_t abort;
    int32_t end;
    int32_t endAndBlock;
};

struct GESTURE {
    GESTURE* next;
    GESTURE_TEST condition;
    const intptr_t* program;  // null for a native
    GESTURE_NATIVE native;
    int32_t position;  // program: next word; native: -1 before its first step, -2 - n at step n
    float countdown;  // register 0: lowered at every evaluated wait point, never below 0
    float limit;      // register 1: the wait point's time limit, GESTURE_NO_LIMIT none
    // Registers 2 to 4: the turn marks of sticks 0 and 1, and the remembered action column (-1
    // none), where a mark of stick 2 also falls.
    int32_t marks[3];
    int32_t words[GESTURE_NATIVE_WORDS];  // a native's own words between its steps
};

struct GESTURE_GROUP {
    GESTURE_GROUP* next;
    GESTURE_TEST enable;
    GESTURE_UPDATE update;
    GESTURE_EXIT exit;
    int32_t active;
    GESTURE* first;
};

struct GESTURE_REGISTRY {
    GESTURE_GROUP* heads[14];
    int32_t controller;  // being dispatched, -1 outside
    GESTURE_GROUP* group;
    GESTURE* gesture;
    GESTURE_RESULT* result;
};

// Opcodes. Statements 3-7 and calls 21-29; end words 1 and 2; conditions and values as listed.
enum : int32_t {
    GOP_END = 1,
    GOP_END_BLOCK = 2,
    GOP_SET_CONDITION = 3,
    GOP_SET_LIMIT = 4,
    GOP_MARK_STICK = 5,
    GOP_MARK_ACTION_STICK = 6,
    GOP_SET_REGISTER = 7,
    GOP_REGISTER = 8,
    GOP_AND = 9,
    GOP_OR = 10,
    GOP_NOT = 11,
    GOP_EQ = 12,
    GOP_NE = 13,
    GOP_GT = 14,
    GOP_GE = 15,
    GOP_LT = 16,
    GOP_LE = 17,
    GOP_ABS = 18,
    GOP_FIXED = 19,
    GOP_INT = 20,
    GOP_CALL = 21,
    GOP_CALL_TEST = 22,
    GOP_CALL_VALUE = 23,
    GOP_CALL_INT = 24,
    GOP_CALL_FLOAT = 25,
    GOP_CALL_INT2 = 26,
    GOP_CALL_INT_INT = 27,
    GOP_CALL_INT_FLOAT = 28,
    GOP_CALL_REMEMBERED = 29,
    GOP_STICK_MAGNITUDE = 30,
    GOP_STICK_ANGLE = 31,
    GOP_STICK_X = 32,
    GOP_STICK_Y = 33,
    GOP_STICK_CHANGE = 34,
    GOP_STICK_TURN = 35,
    GOP_HELD_TIME = 38,
    GOP_RELEASED_TIME = 39,
    GOP_TIME_SINCE_PRESS = 40,
    GOP_TIME_SINCE_RELEASE = 41,
    GOP_HELD = 42,
    GOP_PRESSED = 43,
    GOP_RELEASED = 44,
    GOP_ACTION_STICK_MAGNITUDE = 45,
    GOP_ACTION_STICK_ANGLE = 46,
    GOP_ACTION_STICK_X = 47,
    GOP_ACTION_STICK_Y = 48,
    GOP_ACTION_STICK_CHANGE = 49,
    GOP_ACTION_STICK_TURN = 50,
    GOP_ACTION_HELD_TIME = 52,
    GOP_ACTION_RELEASED_TIME = 53,
    GOP_ACTION_TIME_SINCE_PRESS = 54,
    GOP_ACTION_TIME_SINCE_RELEASE = 55,
    GOP_ACTION_HELD = 56,
    GOP_ACTION_PRESSED = 57,
    GOP_ACTION_RELEASED = 58,
    GOP_ACTION_UNBOUND = 59,
    GOP_ACTION_PRESSED_REMEMBER = 60,
};

GESTURE_REGISTRY* Gesture_GetRegistry();
void Gesture_InitRegistry(GESTURE_REGISTRY* registry);
void Gesture_ClearPools();
// Null when the pool is used up.
GESTURE_GROUP* Gesture_AllocGroup();
GESTURE* Gesture_AllocGesture();
void PadUser_FreeGroup(GESTURE_GROUP* group);
void PadUser_FreeGesture(GESTURE* gesture);
int32_t Gesture_FreeGroupCount();
int32_t Gesture_FreeGestureCount();

void Gesture_InitGroup(GESTURE_GROUP* group, GESTURE_TEST enable, GESTURE_UPDATE update, GESTURE_EXIT exit);
void Gesture_AppendGroup(GESTURE_REGISTRY* registry, GESTURE_GROUP* group, int32_t controller);
void Gesture_InitGesture(GESTURE* gesture, GESTURE_TEST condition, const intptr_t* program, GESTURE_NATIVE native);
void Gesture_AppendGesture(GESTURE_GROUP* group, GESTURE* gesture);
void Gesture_FreeGroups(GESTURE_REGISTRY* registry, int32_t controller, void (*freeGroup)(GESTURE_GROUP*),
                        void (*freeGesture)(GESTURE*));

void Gesture_Reset(GESTURE* gesture);
void Gesture_ResetGroup(GESTURE_GROUP* group);
void Gesture_ResetCurrentGroup();

void Gesture_Dispatch(GESTURE_REGISTRY* registry, int32_t controller, float dt, int32_t exitOnly, int32_t restart);
int32_t Gesture_Step(GESTURE* gesture, int32_t controller, float dt, int32_t resumed, int32_t native);
int32_t Gesture_Run(int32_t controller, float dt);

// For native step functions and program calls, acting on the current gesture.
GESTURE_RESULT* Gesture_GetResult();
GESTURE* Gesture_GetCurrent();
void Gesture_SetTimeLimit(float seconds);
void Gesture_ClearTimeLimit();
void Gesture_SetRegister(int32_t n, float value);
float Gesture_GetRegister(int32_t n);
int32_t Gesture_MarkActionStick(int32_t stickAction);
int32_t Gesture_ActionTurnSinceMark(int32_t stickAction);
int32_t Gesture_Always();
int32_t Gesture_NormalizeTurn(int32_t d);

// Interpreter parts.
float Gesture_EvalValue(int32_t* position, const intptr_t* program, int32_t controller, GESTURE* gesture);
int32_t Gesture_EvalCond(int32_t* position, const intptr_t* program, int32_t controller, GESTURE* gesture);
int32_t Gesture_EvalLogic(int32_t op, int32_t* position, const intptr_t* program, int32_t controller, GESTURE* gesture);
int32_t Gesture_EvalCompare(int32_t op, int32_t* position, const intptr_t* program, int32_t controller, GESTURE* gesture);
void Gesture_ExecStatement(int32_t* position, const intptr_t* program, int32_t controller, GESTURE* gesture);
void Gesture_ExecCall(int32_t* position, const intptr_t* program, int32_t controller, GESTURE* gesture);
int32_t Gesture_IsStatementOp(int32_t op);
int32_t Gesture_IsCallOp(int32_t op);
int32_t Gesture_IsNative(const GESTURE* gesture);

// The gesture tuning block: one writable record of the game.
struct GESTURE_TUNING {
    int32_t dribbleStick;  // 0 switches the dribble stick off
    float dunkStepTime;
    float dunkMinMagnitude;
    float dunkHoldMagnitude;
    int32_t dunkRepeatCount;
    float dunkSecondStepTime;
    float dunkSmallTurn;  // degrees
    float dunkLargeTurn;
    float dunkStartTurn;
    float dunkSweepTurn;
    float dunkReverseTolerance;
    int32_t dunkCommand;  // 0 switches the dunk stick's command off
    float backcourtDistance;  // cm
    float backcourtTime;      // s
    float backcourtClock;     // s
};
GESTURE_TUNING* Gesture_GetTuning();
