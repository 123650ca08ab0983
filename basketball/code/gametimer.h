// The gameplay timer tree: game clocks and every other gameplay timer are nodes below one root.
// The gameplay update advances the root once a frame; each node scales the time by its rate and
// counts up or down, and passes its scaled time on to its children. Stopping a node stops its
// whole subtree; starting it again restarts only what is not stopped on its own.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    GAME_TIMER_VALID = 0x1,
    GAME_TIMER_STOPPED = 0x2,             // stopped on its own
    GAME_TIMER_STOPPED_BY_ANCESTOR = 0x4,
    GAME_TIMER_COUNTS_UP = 0x8,           // clear: counts down
};

struct GAME_TIMER {
    GAME_TIMER* firstChild;
    GAME_TIMER** linkSlot;  // the head slot of the child list this node hangs in
    GAME_TIMER* nextSibling;
    GAME_TIMER* previousSibling;
    float time;  // seconds
    float rate;
    int32_t flags;
};
static_assert(sizeof(GAME_TIMER) == 28);
static_assert(offsetof(GAME_TIMER, linkSlot) == 4);
static_assert(offsetof(GAME_TIMER, nextSibling) == 8);
static_assert(offsetof(GAME_TIMER, previousSibling) == 12);
static_assert(offsetof(GAME_TIMER, time) == 16);
static_assert(offsetof(GAME_TIMER, rate) == 20);
static_assert(offsetof(GAME_TIMER, flags) == 24);

// Links 0, time 0, rate 1, valid and counting up. A node still in a tree is unlinked first, so
// a node set up again without its shutdown is never linked twice.
void Timer_Init(GAME_TIMER* node);
// Puts the node at the head of the child list at slot (a parent's firstChild), or of the root's
// when slot is null. A node already in a list leaves it first, keeping its own children.
void Timer_Link(GAME_TIMER* node, GAME_TIMER** slot);
void Timer_LinkInto(GAME_TIMER* node, GAME_TIMER* parent);  // under parent, or the root when null
// Only for a valid node: takes it out of its list, resets its whole subtree, clears its links
// and flags.
void Timer_Unlink(GAME_TIMER* node);
// Links 0 and flags 0 on every descendant of node (node itself untouched).
void Timer_ResetTree(GAME_TIMER* node);
// Nothing while stopped. A step that is NaN, infinite or negative counts as 0.
void Timer_Advance(GAME_TIMER* node, float dt);
void Timer_Stop(GAME_TIMER* node);
void Timer_Start(GAME_TIMER* node);
// The game state's names for the same operations: attach under a parent (the root when null),
// pause and resume.
inline void Timer_Attach(GAME_TIMER* node, GAME_TIMER* parent) { Timer_LinkInto(node, parent); }
inline void Timer_Pause(GAME_TIMER* node) { Timer_Stop(node); }
inline void Timer_Resume(GAME_TIMER* node) { Timer_Start(node); }

struct GAME_TIMER_ROOT {
    GAME_TIMER root;
    int32_t frameCount;
    float lastFrameTime;  // seconds; the animation layer's frame time
};

void TimerRoot_Init();
void TimerRoot_Clear();
void TimerRoot_Advance(float dt);
GAME_TIMER* TimerRoot_Get();
int32_t TimerRoot_FrameCount();
float TimerRoot_LastFrameTime();
// Gives the kit the last frame's step through its game query slot (the animation layer's phase
// alignment reads it).
void TimerRoot_InstallQueries();

// The gameplay clock in seconds: the root timer's time, the "now" of every timed hold, give-up
// and deadline of the behaviours and moves.
float Gameplay_GetTime();
