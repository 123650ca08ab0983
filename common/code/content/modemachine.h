// Background figures: each runs a small state machine whose states hold a value for a random
// time and move on through timed transitions that sweep the value at a fixed rate. Each figure
// has a mode (0 to 7); asking for another mode walks the states and transitions the table gives
// for it. A group keeps a population of figures spread over the modes in given numbers. The
// tables belong to the caller; the machines only read them.
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint32_t {
    MODE_COUNT = 8,
    MODE_CHOICES = 4,
    MODE_NO_ENTRY = 0xFF,
    MODE_ENTRY_JUMP = 0x80,  // low 7 bits a state to jump to; else a transition to take
    MODE_FLAG_TRANSITION = 1,
};

typedef int32_t (*MODE_CHOOSE)(uint32_t argument);

struct MODE_STATE {
    float value;
    float minTime;  // seconds
    float maxTime;
    uint8_t next[MODE_CHOICES];     // transition of each choice
    uint8_t weights[MODE_CHOICES];  // of each choice
    uint8_t modes[MODE_COUNT];      // per mode: MODE_NO_ENTRY, a jump or a transition
    MODE_CHOOSE choose;             // null: the weights choose
};
static_assert(sizeof(MODE_STATE) == 32);
static_assert(offsetof(MODE_STATE, next) == 12);
static_assert(offsetof(MODE_STATE, weights) == 16);
static_assert(offsetof(MODE_STATE, modes) == 20);
static_assert(offsetof(MODE_STATE, choose) == 28);

struct MODE_TRANSITION {
    float start;
    float end;
    float rate;  // value units per second
    uint8_t next;
    uint8_t unused[3];
};
static_assert(sizeof(MODE_TRANSITION) == 16);

struct MODE_MACHINE {
    const MODE_STATE* states;
    const MODE_TRANSITION* transitions;
    uint8_t currentMode;
    uint8_t requestedMode;
    uint8_t flags;
    uint8_t index;  // the state, or the transition while one runs
    float value;
    float timeLeft;  // in the state; 0 during a transition
    float elapsed;   // since the last direct jump
    uint32_t callbackArgument;
};
static_assert(sizeof(MODE_MACHINE) == 28);
static_assert(offsetof(MODE_MACHINE, currentMode) == 8);
static_assert(offsetof(MODE_MACHINE, value) == 12);

// Followed in memory by count machine pointers (ModeGroup_SizeOf gives the whole size).
struct MODE_GROUP {
    int32_t count;
    int32_t modeCounts[MODE_COUNT];  // how many machines request each mode
};
static_assert(sizeof(MODE_GROUP) == 36);

inline uint32_t ModeGroup_SizeOf(int32_t count)
{
    return static_cast<uint32_t>(sizeof(MODE_GROUP) + sizeof(MODE_MACHINE*) * static_cast<uint32_t>(count));
}
inline MODE_MACHINE** ModeGroup_Machines(MODE_GROUP* group) { return reinterpret_cast<MODE_MACHINE**>(group + 1); }

void ModeMachine_Construct(MODE_MACHINE* machine);
void ModeMachine_Init(MODE_MACHINE* machine, const MODE_STATE* states, const MODE_TRANSITION* transitions,
                      uint32_t callbackArgument);
void ModeMachine_Reset(MODE_MACHINE* machine);
void ModeMachine_Update(MODE_MACHINE* machine, float dt);
uint8_t ModeMachine_GetCurrentMode(const MODE_MACHINE* machine);
uint8_t ModeMachine_GetRequestedMode(const MODE_MACHINE* machine);
// Does not touch any group's counts. Modes past 7 are ignored.
void ModeMachine_SetRequestedMode(MODE_MACHINE* machine, uint8_t mode);
float ModeMachine_GetElapsed(const MODE_MACHINE* machine);

void ModeGroup_Init(MODE_GROUP* group, int32_t count, MODE_MACHINE** machines);
void ModeGroup_Clear(MODE_GROUP* group);
// desired: 8 target counts that add up to the group's count.
void ModeGroup_Update(MODE_GROUP* group, const int32_t* desired, float dt);
