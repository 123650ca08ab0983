// The team introduction: one side's people line up round the centre circle (its head coach and
// assistant, the five on the court, the bench players along a curve), the side's introduction
// scripts play their group animations, and everybody stands and reacts for 20 s. The other side
// takes no part meanwhile.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    INTRO_SLOTS = 15,
    INTRO_FIRST_COURT_SLOT = 3,
    INTRO_FIRST_BENCH_SLOT = 8,
    INTRO_SCRIPTS = 4,
    INTRO_NOT_INTRODUCED = 5,  // a team's introduction word while the other is introduced
};
constexpr float INTRO_LENGTH = 20.0f;      // s
constexpr float INTRO_SPEED_CAP = 109.728f;  // cm/s

struct INTRO_SLOT {
    float x, z;
    int32_t facing;  // ANGLE16
};

// One entry of an introduction script: the group animation played on a slot's actor.
struct INTRO_SCRIPT_ENTRY {
    int32_t slot;
    int32_t values[2];
};
struct INTRO_SCRIPT {
    int32_t count;
    const INTRO_SCRIPT_ENTRY* entries;
};

extern const BHV_STATE Intro_State;

const INTRO_SLOT* Intro_GetSlot(int32_t slot);  // null outside 0..14
const INTRO_SCRIPT* Intro_GetScript(int32_t index);  // null outside 0..3
COURT_ACTOR* Intro_GetSlotActor(int32_t slot, TEAM_AI_RECORD* team);
void Intro_Start(TEAM_AI_RECORD* team);
// Introduces the game's special-event team when there is one; 1 when it started.
int32_t Intro_StartForSpecialTeam();
int32_t Intro_Update(COURT_ACTOR* actor, int32_t* data);
void Intro_Init();
void Intro_Shutdown();
int32_t Intro_IsFinished();
// A team introduction is under way (none started counts as none running).
int32_t Intro_IsUnderWay();
int32_t Intro_HasState(COURT_ACTOR* actor);
void Intro_SetHomeWord(int32_t value);
void Intro_SetAwayWord(int32_t value);
int32_t Intro_GetHomeWord();
int32_t Intro_GetAwayWord();
void Intro_CapSpeed(COURT_ACTOR* actor);
COURT_ACTOR* Intro_GetHomeBenchActor();
COURT_ACTOR* Intro_GetAwayBenchActor();
