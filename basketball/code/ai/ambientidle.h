// The ambient idle of control modes 111 to 120: a gesture clip drawn from the mode's table (one
// table while seated or crouched, one while up) among the entries whose conditions hold, held
// for four seconds of looping clip, and left early when the actor moves or a stronger request
// arrives.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    AMBIENT_IDLE_MODE_FIRST = 111,
    AMBIENT_IDLE_MODE_LAST = 120,
    AMBIENT_IDLE_TABLES = 11,  // modes 112 to 120, the default (111 and others), the rare seated one
    AMBIENT_IDLE_RARE_TABLE = 10,
};

// Condition bits of an entry (all that are set must hold).
enum : uint32_t {
    AMBIENT_IF_TEAMMATE_FACING = 0x1,
    AMBIENT_IF_SIDE_VALUE = 0x2,  // holds for every actor: no side keeps a value below 0
    AMBIENT_IF_UNWATCHED = 0x1c,
    AMBIENT_IF_PLAYER_BEHIND = 0x20,
    AMBIENT_IF_PLAYER_AHEAD = 0x40,
    AMBIENT_IF_BALL_AHEAD = 0x80,
    AMBIENT_IF_BALL_ASIDE = 0x100,
    AMBIENT_IF_RESET_REACTION = 0x200,  // not a condition: the pick resets the reaction state
    AMBIENT_IF_SHARED = 0x400,          // teammates may play the clip at once
    AMBIENT_IF_HOME_LAST_RELEASE = 0x800,
    AMBIENT_IF_LATE_PERIOD = 0x1000,
    AMBIENT_IF_FAR_HALF = 0x2000,   // z >= 0
    AMBIENT_IF_NEAR_HALF = 0x4000,  // z <= 0
    AMBIENT_IF_MOMENT = 0x8000,
};

struct AMBIENT_IDLE_ENTRY {
    const ANM_CLIP* clip;
    uint32_t conditions;
};

// The move's parameter block words.
struct AMBIENT_IDLE_PARAMS {
    int32_t mode;  // the control mode it was started for
    uint32_t word1;
    float elapsed;
    float hold;  // seconds of looping clip still to hold
};

constexpr float AMBIENT_IDLE_HOLD_SECONDS = 4.0f;

extern MOVE_DESCRIPTOR MoveDesc_AmbientIdle;

// The clips come from the moves' clip package by placeholder names. Returns the count found.
int32_t Mvs_BindAmbientClips(NAME_HASH package);
void Mvs_ClearAmbientClips();
// Table t (0-8 modes 112-120, 9 the default, 10 the rare seated table), seated or up.
AMBIENT_IDLE_ENTRY* Mvs_GetAmbientTable(int32_t table, int32_t seated, int32_t* count);
int32_t Mvs_AmbientTableFor(int32_t mode);  // the table index of a control mode

// 1 when every condition of the entry holds for the actor (the teammate clip test included).
int32_t Mvs_AmbientEntryFits(COURT_ACTOR* actor, const AMBIENT_IDLE_ENTRY* entry);
int32_t Mvs_IsInAmbientIdle(const COURT_ACTOR* actor);

void Mvs_AmbientIdleStart(COURT_ACTOR* actor);
void Mvs_AmbientIdleUpdate(COURT_ACTOR* actor);
