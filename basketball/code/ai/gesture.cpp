/*
 * Recognises stick and button gestures for up to 14 controllers. Each controller has a list of
 * groups and each group a list of gestures, all taken from fixed pools. Gesture_Dispatch walks the
 * groups once per update, and Gesture_Run steps the current gesture, either as a word program read
 * by the Exec and Eval functions or as a native callback that answers through a result record.
 * Callbacks take few or no arguments, so the shared registry tells them which controller, group,
 * gesture and result are current. A step returns 1 to let the group's later gestures run and 0 to
 * block them for this update.
 */
#include "basketball/code/ai/gesture.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/pad.h"

namespace {

// Fixed storage with one used bit per record. Record i lies in word i >> 5, bit i & 31, so record
// 37 is word 1, bit 5.
struct GESTURE_POOLS {
    GESTURE_GROUP groups[GESTURE_GROUP_POOL];
    GESTURE gestures[GESTURE_POOL];
    uint32_t groupsUsed[(GESTURE_GROUP_POOL + 31) / 32];
    uint32_t gesturesUsed[(GESTURE_POOL + 31) / 32];
};
static_assert(sizeof(GESTURE_POOLS::groupsUsed) == 4 * 4);
static_assert(sizeof(GESTURE_POOLS::gesturesUsed) == 35 * 4);

GESTURE_POOLS g_pools;
// Controller -1 means that no dispatch is running. Gesture_Dispatch puts this idle state back when
// it ends.
GESTURE_REGISTRY g_registry = {{}, -1, nullptr, nullptr, nullptr};

// First-fit search. The record is zeroed when it is handed out, not when it is freed, so stale
// links from its last use are gone. Returns null when the pool is full.
template <typename T, int32_t N> T* Alloc(T (&records)[N], uint32_t* used)
{
    for (int32_t i = 0; i < N; ++i) {
        if ((used[i >> 5] & (1u << (i & 31))) != 0) continue;
        used[i >> 5] |= 1u << (i & 31);
        std::memset(static_cast<void*>(&records[i]), 0, sizeof(T));
        return &records[i];
    }
    return nullptr;
}

template <typename T, int32_t N> void Free(T (&records)[N], uint32_t* used, T* record)
{
    // Null and pointers from outside the pool are ignored. Only the used bit changes, so the
    // contents stay until the record is allocated again.
    if (record < records || record >= records + N) return;
    const int32_t i = static_cast<int32_t>(record - records);
    used[i >> 5] &= ~(1u << (i & 31));
}

template <int32_t N> int32_t FreeCount(const uint32_t* used)
{
    int32_t n = 0;
    for (int32_t i = 0; i < N; ++i)
        if ((used[i >> 5] & (1u << (i & 31))) == 0) ++n;
    return n;
}

// Program words hold fractions as signed fixed point with 4096 for 1.0: 2048 gives 0.5 and -4096
// gives -1.0. Only the low 32 bits of the word count.
float Fixed(intptr_t word) { return static_cast<float>(static_cast<int32_t>(word)) / 4096.0f; }
int32_t Int(intptr_t word) { return static_cast<int32_t>(word); }

// A stick index out of range, such as -1 for an action without a stick, reads as mark 0, and
// writes to it are dropped. Slot 2 is shared: it also holds the action stored by
// GOP_ACTION_PRESSED_REMEMBER.
int32_t StickMark(const GESTURE* g, int32_t stick) { return stick >= 0 && stick < 3 ? g->marks[stick] : 0; }

void SetStickMark(GESTURE* g, int32_t stick, int32_t turn)
{
    if (stick >= 0 && stick < 3) g->marks[stick] = turn;
}

float CallFn(intptr_t fn, int32_t a, int32_t b, float f)
{
    // The argument block lives on the stack, so a callee may use it only during the call. A zero
    // function word counts as a call that returned 0.
    const GESTURE_CALL_ARGS args = {a, b, f};
    return fn != 0 ? reinterpret_cast<GESTURE_FN>(fn)(&args) : 0.0f;
}

// Runs statements from the position up to the first word that is not one.
void ExecStatements(int32_t* position, const intptr_t* p, int32_t controller, GESTURE* g)
{
    for (;;) {
        // Words 3 to 7 and 21 to 29 are run here and their results dropped, so a wait condition
        // has to begin with some other op.
        const int32_t op = Int(p[*position]);
        if (Gesture_IsStatementOp(op)) Gesture_ExecStatement(position, p, controller, g);
        else if (Gesture_IsCallOp(op)) Gesture_ExecCall(position, p, controller, g);
        else return;
    }
}

void CountDown(GESTURE* g, float dt)
{
    g->countdown -= dt;
    // The countdown stops at 0, so a program can test it for equality with 0. The limit may run
    // below 0, and GESTURE_NO_LIMIT is left untouched so that it still compares equal next time.
    if (g->countdown < 0.0f) g->countdown = 0.0f;
    if (g->limit != GESTURE_NO_LIMIT) g->limit -= dt;
}

// Runs a program from its saved position to the next wait point or end. A wait point is two
// conditions in a row, advance and then abort, with the next step's words right behind them.
int32_t StepProgram(GESTURE* g, int32_t controller, float dt, int32_t resumed)
{
    const intptr_t* p = g->program;
    int32_t pos = g->position;
    ExecStatements(&pos, p, controller, g);
    // Saved behind the statements, so they run once per step while the wait conditions are read
    // again every frame.
    g->position = pos;
    const int32_t op = Int(p[pos]);
    if (op == GOP_END) {
        // After a reset the position is 0, so a finished gesture starts over at its next run.
        Gesture_Reset(g);
        return 1;
    }
    if (op == GOP_END_BLOCK) {
        Gesture_Reset(g);
        return 0;
    }
    if (resumed) return 1;  // a wait point reached by advancing is first tested next frame
    const int32_t advance = Gesture_EvalCond(&pos, p, controller, g);
    // Evaluated even when advance already holds, because reading it is what moves pos on to the
    // next step.
    const int32_t abort = Gesture_EvalCond(&pos, p, controller, g);
    // Time is taken off after the conditions, which therefore see the values from before this
    // frame.
    CountDown(g, dt);
    if (advance) {
        g->position = pos;
        // Runs the next step's statements in the same frame. That pass returns before its own
        // CountDown, so a limit set there loses no time until the next frame.
        return Gesture_Step(g, controller, dt, 1, 0);
    }
    // Advance wins over abort and over an expired limit. With a limit of 0.03 and a dt of 0.016
    // the first test leaves 0.014 and waits on, and the second leaves -0.002 and resets. After a
    // reset the limit is 0, so a first wait that sets none is tested for one frame only.
    if (!abort && g->limit > 0.0f) return 1;
    Gesture_Reset(g);
    return 1;
}

// Steps a native gesture, whose position encodes its state: -1 is not started, -2 is step 0, -3 is
// step 1 and so on down. The callback is called with start set when a step begins, and with start
// clear to test it. A gesture's first frame makes both calls; a step reached by advancing gets
// only its start call and is tested from the next frame.
int32_t StepNative(GESTURE* g, int32_t controller, float dt, int32_t resumed)
{
    GESTURE_RESULT* r = g_registry.result;
    GESTURE_RESULT local{};
    if (r == nullptr) r = &local;
    // Saved before the local record is installed, so the restore at the end never leaves the
    // registry pointing at this stack frame.
    GESTURE_RESULT* savedResult = g_registry.result;
    GESTURE* savedGesture = g_registry.gesture;
    g_registry.result = r;
    g_registry.gesture = g;
    int32_t out = 1;
    std::memset(r, 0, sizeof(*r));
    r->start = resumed;
    if (g->position == -1) {
        g->position = -2;
        r->start = 1;
    }
    r->step = -2 - g->position;
    bool done = false;
    if (r->start) {
        // Needed because Gesture_Reset leaves the limit at 0, which would end the step after its
        // first test. The callback can set its own limit during the start call through
        // Gesture_SetTimeLimit.
        g->limit = GESTURE_NO_LIMIT;  // a step's start clears the limit unless it sets one
        g->native();
        if (r->endAndBlock || r->end) {
            out = r->endAndBlock ? 0 : 1;
            Gesture_Reset(g);
            done = true;
        }
    }
    if (!done && !resumed) {
        r->start = 0;
        // An advance or abort raised by the start call is dropped; only the two end flags are
        // heeded there.
        r->advance = r->abort = 0;
        g->native();
        CountDown(g, dt);
        if (r->endAndBlock || r->end) {
            out = r->endAndBlock ? 0 : 1;
            Gesture_Reset(g);
        } else if (r->advance) {
            // Moving down by one selects the next step: from -2 to -3 the callback sees step 1.
            // The nested call clears and reuses the same result record, so r is not read after it.
            g->position -= 1;
            out = Gesture_Step(g, controller, dt, 1, 1);
        } else if (r->abort || !(g->limit > 0.0f)) {
            Gesture_Reset(g);
        }
    }
    g_registry.result = savedResult;
    g_registry.gesture = savedGesture;
    return out;
}

}  // namespace

GESTURE_REGISTRY* Gesture_GetRegistry() { return &g_registry; }

void Gesture_InitRegistry(GESTURE_REGISTRY* registry)
{
    std::memset(static_cast<void*>(registry), 0, sizeof(*registry));
    registry->controller = -1;
}

// Marks every record free without touching the lists that point at them. The registry heads must
// be dropped too, or they would lead to records that may be handed out again.
void Gesture_ClearPools()
{
    std::memset(g_pools.groupsUsed, 0, sizeof(g_pools.groupsUsed));
    std::memset(g_pools.gesturesUsed, 0, sizeof(g_pools.gesturesUsed));
}

GESTURE_GROUP* Gesture_AllocGroup() { return Alloc(g_pools.groups, g_pools.groupsUsed); }
GESTURE* Gesture_AllocGesture() { return Alloc(g_pools.gestures, g_pools.gesturesUsed); }
void PadUser_FreeGroup(GESTURE_GROUP* group) { Free(g_pools.groups, g_pools.groupsUsed, group); }
void PadUser_FreeGesture(GESTURE* gesture) { Free(g_pools.gestures, g_pools.gesturesUsed, gesture); }
int32_t Gesture_FreeGroupCount() { return FreeCount<GESTURE_GROUP_POOL>(g_pools.groupsUsed); }
int32_t Gesture_FreeGestureCount() { return FreeCount<GESTURE_POOL>(g_pools.gesturesUsed); }

void Gesture_InitGroup(GESTURE_GROUP* group, GESTURE_TEST enable, GESTURE_UPDATE update, GESTURE_EXIT exit)
{
    group->next = nullptr;
    group->enable = enable;
    group->update = update;
    group->exit = exit;
    group->active = 0;
    group->first = nullptr;
}

// Adds at the tail, so groups are dispatched in the order they were added. A group has a single
// link and may therefore be in one list, once.
void Gesture_AppendGroup(GESTURE_REGISTRY* registry, GESTURE_GROUP* group, int32_t controller)
{
    if (controller < 0 || controller >= 14 || group == nullptr) return;
    GESTURE_GROUP** at = &registry->heads[controller];
    while (*at != nullptr) at = &(*at)->next;
    group->next = nullptr;
    *at = group;
}

void Gesture_InitGesture(GESTURE* gesture, GESTURE_TEST condition, const intptr_t* program, GESTURE_NATIVE native)
{
    gesture->next = nullptr;
    gesture->condition = condition;
    gesture->native = native;
    // A native callback takes precedence and the program is then dropped.
    gesture->program = native != nullptr ? nullptr : program;
    // Must come after native is set, because the reset picks the start position from it.
    Gesture_Reset(gesture);
}

// Order is priority: an earlier gesture that returns 0 keeps the later ones from running in that
// update.
void Gesture_AppendGesture(GESTURE_GROUP* group, GESTURE* gesture)
{
    GESTURE** at = &group->first;
    while (*at != nullptr) at = &(*at)->next;
    gesture->next = nullptr;
    *at = gesture;
}

// Hands each gesture and then its group to the given callbacks. The exit callback of an active
// group is not called.
void Gesture_FreeGroups(GESTURE_REGISTRY* registry, int32_t controller, void (*freeGroup)(GESTURE_GROUP*),
                        void (*freeGesture)(GESTURE*))
{
    if (controller < 0 || controller >= 14) return;
    GESTURE_GROUP* group = registry->heads[controller];
    while (group != nullptr) {
        GESTURE_GROUP* nextGroup = group->next;
        for (GESTURE* g = group->first; g != nullptr;) {
            // The link is read before the record is given up, since freeGesture may reuse or
            // overwrite it.
            GESTURE* next = g->next;
            freeGesture(g);
            g = next;
        }
        freeGroup(group);
        group = nextGroup;
    }
    registry->heads[controller] = nullptr;
}

// Puts a gesture back to its start. The condition, including one set by the program, and marks 0
// and 1 are kept; mark 2 becomes -1 for no remembered action.
void Gesture_Reset(GESTURE* gesture)
{
    gesture->countdown = 0.0f;
    gesture->limit = 0.0f;
    gesture->marks[2] = -1;
    std::memset(gesture->words, 0, sizeof(gesture->words));
    gesture->position = gesture->native != nullptr ? -1 : 0;
}

void Gesture_ResetGroup(GESTURE_GROUP* group)
{
    for (GESTURE* g = group->first; g != nullptr; g = g->next) Gesture_Reset(g);
}

// Meant for callbacks: the group is set only while a dispatch is walking it, and at other times
// this does nothing.
void Gesture_ResetCurrentGroup()
{
    if (g_registry.group != nullptr) Gesture_ResetGroup(g_registry.group);
}

int32_t Gesture_Run(int32_t controller, float dt)
{
    GESTURE* g = g_registry.gesture;
    if (g == nullptr) return 1;
    // A failed condition pauses the gesture and does not reset it: position, countdown and limit
    // stand still until the condition holds again.
    if (g->condition != nullptr && g->condition() == 0) return 1;
    GESTURE_RESULT result{};
    GESTURE_RESULT* saved = g_registry.result;
    // The record lives on this stack frame, so callbacks must not keep the pointer from
    // Gesture_GetResult.
    g_registry.result = &result;
    const int32_t out = Gesture_Step(g, controller, dt, 0, g->native != nullptr ? 1 : 0);
    g_registry.result = saved;
    return out;
}

// Runs one controller's groups. Gesture_Run reads the shared registry, so gestures are stepped
// only when the registry passed is the one from Gesture_GetRegistry.
void Gesture_Dispatch(GESTURE_REGISTRY* registry, int32_t controller, float dt, int32_t exitOnly, int32_t restart)
{
    if (controller < 0 || controller >= 14) return;
    registry->controller = controller;
    for (GESTURE_GROUP* group = registry->heads[controller]; group != nullptr; group = group->next) {
        registry->group = group;
        // A group without an enable test is always enabled. With exitOnly set, enable is not even
        // called and every active group is closed.
        if (exitOnly == 0 && (group->enable == nullptr || group->enable() != 0)) {
            // A group that was off starts its gestures afresh, so half-finished input from its
            // last active spell is not picked up again.
            if (group->active == 0 || restart != 0) Gesture_ResetGroup(group);
            group->active = 1;
            for (GESTURE* g = group->first; g != nullptr; g = g->next) {
                registry->gesture = g;
                if (Gesture_Run(controller, dt) == 0) break;
            }
            // Cleared before update runs, so the register and time limit calls have no effect
            // there. Update runs even if a gesture blocked the rest.
            registry->gesture = nullptr;
            if (group->update != nullptr) group->update(dt);
        } else if (group->active != 0) {
            // Clearing the flag makes exit run once per active spell, not on every update in which
            // the group is off.
            group->active = 0;
            if (group->exit != nullptr) group->exit();
        }
    }
    registry->group = nullptr;
    registry->gesture = nullptr;
    registry->controller = -1;
}

// Common entry for both kinds, also used by them to go on to the next step. Here resumed is 1 when
// the step was reached by advancing. A gesture with nothing to run returns 1 and blocks nobody.
int32_t Gesture_Step(GESTURE* gesture, int32_t controller, float dt, int32_t resumed, int32_t native)
{
    if (native != 0 && gesture->native != nullptr) return StepNative(gesture, controller, dt, resumed);
    if (gesture->program == nullptr) return 1;
    return StepProgram(gesture, controller, dt, resumed);
}

// ---- Operations on the current gesture ----

GESTURE_RESULT* Gesture_GetResult() { return g_registry.result; }
GESTURE* Gesture_GetCurrent() { return g_registry.gesture; }

void Gesture_SetTimeLimit(float seconds)
{
    if (g_registry.gesture != nullptr) g_registry.gesture->limit = seconds;
}

void Gesture_ClearTimeLimit() { Gesture_SetTimeLimit(GESTURE_NO_LIMIT); }

// Register 0 is the countdown, 1 the limit and 2 to 4 are marks 0 to 2. Other numbers are ignored.
void Gesture_SetRegister(int32_t n, float value)
{
    GESTURE* g = g_registry.gesture;
    if (g == nullptr) return;
    if (n == 0) g->countdown = value;
    else if (n == 1) g->limit = value;
    else if (n >= 2 && n <= 4) g->marks[n - 2] = std::isfinite(value) ? static_cast<int32_t>(value) : 0;
}

float Gesture_GetRegister(int32_t n)
{
    const GESTURE* g = g_registry.gesture;
    if (g == nullptr) return 0.0f;
    if (n == 0) return g->countdown;
    if (n == 1) return g->limit;
    if (n >= 2 && n <= 4) return static_cast<float>(g->marks[n - 2]);
    return 0.0f;
}

// Stores the stick's present turn as the zero point for Gesture_ActionTurnSinceMark and returns
// it. The mark is kept per stick, so two actions on the same stick share it.
int32_t Gesture_MarkActionStick(int32_t stickAction)
{
    GESTURE* g = g_registry.gesture;
    const int32_t controller = g_registry.controller;
    const int32_t stick = Pad_GetActionStick(controller, stickAction);
    const int32_t turn = Pad_GetStickTurn(controller, stick);
    if (g != nullptr) SetStickMark(g, stick, turn);
    return turn;
}

int32_t Gesture_ActionTurnSinceMark(int32_t stickAction)
{
    const GESTURE* g = g_registry.gesture;
    const int32_t controller = g_registry.controller;
    const int32_t stick = Pad_GetActionStick(controller, stickAction);
    if (g == nullptr || stick < 0) return 0;
    return Gesture_NormalizeTurn(Pad_GetStickTurn(controller, stick) - StickMark(g, stick));
}

int32_t Gesture_Always() { return 1; }

// Brings a turn difference into -0x50000 to 0x50000 by adding or taking off 0xA0000 once, so the
// input must lie within -0xF0000 to 0xF0000. For example 0x90000 becomes -0x10000, -0x60000
// becomes 0x40000, and 0x50000 stays as it is.
int32_t Gesture_NormalizeTurn(int32_t d)
{
    const int32_t a = d < 0 ? -d : d;
    if (a <= 0xA0000 - a) return d;
    return d < 0 ? d + 0xA0000 : d - 0xA0000;
}

// Runs one statement and leaves the position behind its operands. Each case must read exactly the
// words its op owns, or the next operand would be taken for an op.
void Gesture_ExecStatement(int32_t* position, const intptr_t* p, int32_t controller, GESTURE* g)
{
    const int32_t op = Int(p[(*position)++]);
    switch (op) {
    // Takes effect at the gesture's next run, as this frame's condition has already been tested,
    // and outlasts a reset.
    case GOP_SET_CONDITION: g->condition = reinterpret_cast<GESTURE_TEST>(p[(*position)++]); break;
    case GOP_SET_LIMIT: g->limit = Gesture_EvalValue(position, p, controller, g); break;
    case GOP_MARK_STICK: {
        const int32_t stick = Int(p[(*position)++]);
        SetStickMark(g, stick, Pad_GetStickTurn(controller, stick));
        break;
    }
    case GOP_MARK_ACTION_STICK: {
        const int32_t stick = Pad_GetActionStick(controller, Int(p[(*position)++]));
        SetStickMark(g, stick, Pad_GetStickTurn(controller, stick));
        break;
    }
    case GOP_SET_REGISTER: {
        const int32_t n = Int(p[(*position)++]);
        const float v = Gesture_EvalValue(position, p, controller, g);
        // Gesture_SetRegister writes to the registry's current gesture, so g is made current for
        // the call and the former one is put back.
        GESTURE* saved = g_registry.gesture;
        g_registry.gesture = g;
        Gesture_SetRegister(n, v);
        g_registry.gesture = saved;
        break;
    }
    default: break;
    }
}

// Layout is op, function word, then arguments. The function word is read for every op, including
// those that take no argument.
void Gesture_ExecCall(int32_t* position, const intptr_t* p, int32_t, GESTURE* g)
{
    const int32_t op = Int(p[(*position)++]);
    const intptr_t fn = p[(*position)++];
    switch (op) {
    case GOP_CALL_INT:
    case GOP_CALL_INT2: CallFn(fn, Int(p[(*position)++]), 0, 0.0f); break;
    case GOP_CALL_FLOAT: CallFn(fn, 0, 0, Fixed(p[(*position)++])); break;
    case GOP_CALL_INT_INT: {
        // Read into locals first, because C++ does not fix the order in which call arguments are
        // evaluated and the words must be taken in program order.
        const int32_t a = Int(p[(*position)++]);
        const int32_t b = Int(p[(*position)++]);
        CallFn(fn, a, b, 0.0f);
        break;
    }
    case GOP_CALL_INT_FLOAT: {
        const int32_t a = Int(p[(*position)++]);
        CallFn(fn, a, 0, Fixed(p[(*position)++]));
        break;
    }
    // Passes -1 when no action has been remembered since the last reset, unless something else
    // wrote mark 2.
    case GOP_CALL_REMEMBERED: CallFn(fn, g->marks[2], 0, 0.0f); break;
    default: CallFn(fn, 0, 0, 0.0f); break;  // 21, 22 and 23: the result is ignored
    }
}

// Operators come before their operands, so NOT is followed by one condition and AND or OR by two,
// each of which may be nested.
int32_t Gesture_EvalLogic(int32_t op, int32_t* position, const intptr_t* p, int32_t controller, GESTURE* g)
{
    if (op == GOP_NOT) return Gesture_EvalCond(position, p, controller, g) != 0 ? 0 : 1;
    const int32_t a = Gesture_EvalCond(position, p, controller, g);
    // Stopping early would leave the position inside the second operand. It also means that a
    // remembering press test on the right takes effect even when the left side is false.
    const int32_t b = Gesture_EvalCond(position, p, controller, g);  // both are evaluated
    return (op == GOP_AND ? (a != 0 && b != 0) : (a != 0 || b != 0)) ? 1 : 0;
}

int32_t Gesture_EvalCompare(int32_t op, int32_t* position, const intptr_t* p, int32_t controller, GESTURE* g)
{
    const float a = Gesture_EvalValue(position, p, controller, g);
    const float b = Gesture_EvalValue(position, p, controller, g);
    switch (op) {
    case GOP_EQ: return a == b ? 1 : 0;
    case GOP_NE: return a != b ? 1 : 0;
    case GOP_GT: return a > b ? 1 : 0;
    case GOP_GE: return a >= b ? 1 : 0;
    case GOP_LT: return a < b ? 1 : 0;
    default: return a <= b ? 1 : 0;
    }
}

int32_t Gesture_IsStatementOp(int32_t op) { return op >= 3 && op <= 7 ? 1 : 0; }
int32_t Gesture_IsCallOp(int32_t op) { return op >= 21 && op <= 29 ? 1 : 0; }
// Relies on the position sign: native gestures count down from -1, while program positions start
// at 0 and go up.
int32_t Gesture_IsNative(const GESTURE* gesture) { return gesture->position < 0 ? 1 : 0; }

// Reads one value expression and moves the position past it. An op that is not a value op uses up
// its own word only and yields 0.
float Gesture_EvalValue(int32_t* position, const intptr_t* p, int32_t controller, GESTURE* g)
{
    const int32_t op = Int(p[(*position)++]);
    switch (op) {
    case GOP_REGISTER: {
        const int32_t n = Int(p[(*position)++]);
        // Same numbering as Gesture_GetRegister, but read from g directly and not from the
        // registry's current gesture.
        if (n == 0) return g->countdown;
        if (n == 1) return g->limit;
        return n >= 2 && n <= 4 ? static_cast<float>(g->marks[n - 2]) : 0.0f;
    }
    case GOP_ABS: return std::fabs(Gesture_EvalValue(position, p, controller, g));
    case GOP_FIXED: return Fixed(p[(*position)++]);
    case GOP_CALL_VALUE: {
        const intptr_t fn = p[(*position)++];
        return CallFn(fn, 0, 0, 0.0f);
    }
    case GOP_STICK_MAGNITUDE: return Pad_GetStickMagnitude(controller, Int(p[(*position)++]));
    case GOP_STICK_ANGLE: return static_cast<float>(Pad_GetStickAngle(controller, Int(p[(*position)++])));
    case GOP_STICK_X: return Pad_GetStickX(controller, Int(p[(*position)++]));
    case GOP_STICK_Y: return Pad_GetStickY(controller, Int(p[(*position)++]));
    case GOP_STICK_CHANGE: return static_cast<float>(Pad_GetStickAngleChange(controller, Int(p[(*position)++])));
    case GOP_STICK_TURN: {
        const int32_t stick = Int(p[(*position)++]);
        // Turn since the last mark. Marks 0 and 1 outlive a reset, so a program that needs a fresh
        // zero point must mark the stick first.
        return static_cast<float>(Gesture_NormalizeTurn(Pad_GetStickTurn(controller, stick) - StickMark(g, stick)));
    }
    case GOP_HELD_TIME: return Pad_GetHeldTime(controller, Int(p[(*position)++]));
    case GOP_RELEASED_TIME: return Pad_GetReleasedTime(controller, Int(p[(*position)++]));
    case GOP_TIME_SINCE_PRESS: return Pad_GetTimeSincePress(controller, Int(p[(*position)++]));
    case GOP_TIME_SINCE_RELEASE: return Pad_GetTimeSinceRelease(controller, Int(p[(*position)++]));
    case GOP_ACTION_STICK_MAGNITUDE: return Pad_GetActionStickMagnitude(controller, Int(p[(*position)++]));
    case GOP_ACTION_STICK_ANGLE: return static_cast<float>(Pad_GetActionStickAngle(controller, Int(p[(*position)++])));
    case GOP_ACTION_STICK_X: return Pad_GetActionStickX(controller, Int(p[(*position)++]));
    case GOP_ACTION_STICK_Y: return Pad_GetActionStickY(controller, Int(p[(*position)++]));
    case GOP_ACTION_STICK_CHANGE:
        return static_cast<float>(Pad_GetActionStickAngleChange(controller, Int(p[(*position)++])));
    case GOP_ACTION_STICK_TURN: {
        const int32_t stick = Pad_GetActionStick(controller, Int(p[(*position)++]));
        // An action without a stick counts as not turned. Its operand has been read by now, so the
        // position is right either way.
        if (stick < 0) return 0.0f;
        return static_cast<float>(Gesture_NormalizeTurn(Pad_GetStickTurn(controller, stick) - StickMark(g, stick)));
    }
    case GOP_ACTION_HELD_TIME: return Pad_GetActionHeldTime(controller, Int(p[(*position)++]));
    case GOP_ACTION_RELEASED_TIME: return Pad_GetActionReleasedTime(controller, Int(p[(*position)++]));
    case GOP_ACTION_TIME_SINCE_PRESS: return Pad_GetActionTimeSincePress(controller, Int(p[(*position)++]));
    case GOP_ACTION_TIME_SINCE_RELEASE: return Pad_GetActionTimeSinceRelease(controller, Int(p[(*position)++]));
    default: return 0.0f;
    }
}

// Reads one condition and moves the position past it, giving 0 for an op that is not a condition.
int32_t Gesture_EvalCond(int32_t* position, const intptr_t* p, int32_t controller, GESTURE* g)
{
    const int32_t op = Int(p[(*position)++]);
    switch (op) {
    case GOP_AND:
    case GOP_OR:
    case GOP_NOT: return Gesture_EvalLogic(op, position, p, controller, g);
    case GOP_EQ:
    case GOP_NE:
    case GOP_GT:
    case GOP_GE:
    case GOP_LT:
    case GOP_LE: return Gesture_EvalCompare(op, position, p, controller, g);
    // A constant: 1 as the advance condition passes at the first test, and 0 as the abort
    // condition leaves only the limit to end the wait.
    case GOP_INT: return Int(p[(*position)++]) != 0 ? 1 : 0;
    case GOP_CALL_TEST: {
        const intptr_t fn = p[(*position)++];
        return CallFn(fn, 0, 0, 0.0f) != 0.0f ? 1 : 0;
    }
    // Also a statement op, where the result is ignored. As a condition it can stand inside an
    // operator or in the abort place, where the word is read here and not by ExecStatements.
    case GOP_CALL_INT: {
        const intptr_t fn = p[(*position)++];
        const int32_t a = Int(p[(*position)++]);
        return CallFn(fn, a, 0, 0.0f) != 0.0f ? 1 : 0;
    }
    case GOP_CALL_FLOAT: {
        const intptr_t fn = p[(*position)++];
        const float f = Fixed(p[(*position)++]);
        return CallFn(fn, 0, 0, f) != 0.0f ? 1 : 0;
    }
    case GOP_HELD: return Pad_IsHeld(controller, Int(p[(*position)++]));
    case GOP_PRESSED: return Pad_WasPressed(controller, Int(p[(*position)++]));
    case GOP_RELEASED: return Pad_WasReleased(controller, Int(p[(*position)++]));
    case GOP_ACTION_HELD: return Pad_IsActionHeld(controller, Int(p[(*position)++]));
    case GOP_ACTION_PRESSED: return Pad_WasActionPressed(controller, Int(p[(*position)++]));
    case GOP_ACTION_RELEASED: return Pad_WasActionReleased(controller, Int(p[(*position)++]));
    case GOP_ACTION_UNBOUND: return Pad_IsActionUnbound(controller, Int(p[(*position)++]));
    case GOP_ACTION_PRESSED_REMEMBER: {
        const int32_t action = Int(p[(*position)++]);
        if (Pad_WasActionPressed(controller, action) == 0) return 0;
        // Written only on a press, so a failed test keeps the action remembered earlier.
        // GOP_CALL_REMEMBERED passes it on, and register 4 reads the same slot.
        g->marks[2] = action;
        return 1;
    }
    default: return 0;
    }
}
