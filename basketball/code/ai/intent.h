// Delayed player intentions: an event posts an intention of a kind to the players it concerns;
// each waits out a reaction time drawn from the player's ratings, is tested against the
// situation and then acts (as a rule by starting a behaviour). A player holds at most one pending
// intention a kind and acts on at most one a frame; two fixed pools hold them all.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    INTENT_POOL_SIZE = 30,
    INTENT_LINK_POOL_SIZE = 100,
    INTENT_TABLE_COUNT = 86,
    INTENT_DATA_WORDS = 16,
};

enum : int32_t {
    INTENT_JUMPBALL_TOSS = 0,
    INTENT_BASKET_MADE = 1,
    INTENT_PASS_START = 2,
    INTENT_PASS_THROWN = 3,
    INTENT_PASS_RECOVER = 4,
    INTENT_DRIVE_HELP = 5,
    INTENT_SHOT_HELP = 6,
    INTENT_JUMPSHOT_HELP = 7,
    INTENT_CRASH_BOARDS = 8,
    INTENT_MOVE_HELP = 9,
    INTENT_GUARD_ATTACKER = 10,
    INTENT_SHOT_RELEASED = 11,
    INTENT_CUT_OFF = 12,
    INTENT_APPROACH = 13,
    INTENT_PASS_LANE = 14,
    INTENT_CHASE_LOOSE_BALL = 15,
    INTENT_OUTLET = 16,
    INTENT_SHADOW = 17,
    INTENT_PASS_ON = 18,
    INTENT_ZONE_CLAIM = 19,
    INTENT_ZONE_RELEASE = 20,
    INTENT_ZONE_SHIFT = 21,
    INTENT_INTENTIONAL_FOUL = 22,
    INTENT_DOUBLE_TEAM = 23,
    INTENT_DOUBLE_TEAM_ALT = 24,
    INTENT_TEAM_PLAY_STEP = 25,
    INTENT_KIND_COUNT = 26,
};

// The pass kinds' data layout; most other kinds use the first two words as {actor, value}.
struct INTENT_PASS_DATA {
    VECTOR4 point;
    COURT_ACTOR* first;
    COURT_ACTOR* second;
    float postTime;
    int32_t singleDefender;
    int32_t value;
};

struct INTENT {
    int32_t slot;
    int32_t references;
    int32_t kind;
    union {
        intptr_t words[INTENT_DATA_WORDS];
        INTENT_PASS_DATA pass;
    };
};
static_assert(sizeof(INTENT) == 12 + 4 * INTENT_DATA_WORDS);

struct INTENT_LINK {
    int32_t slot;
    float dueTime;  // +infinity when posted
    INTENT_LINK* next;
    INTENT* intent;
    int32_t accepted;
    int32_t scheduled;
};
static_assert(sizeof(INTENT_LINK) == 24);

enum : uint32_t { INTENT_TABLE_HELD = 0x1 };

struct INTENT_TABLE {
    uint32_t flags;
    INTENT_LINK* heads[INTENT_KIND_COUNT];
    COURT_ACTOR* actor;  // the actor the table was handed to
};

// ---- Hooks ----
void Intent_InitPools();
void Intent_Shutdown();
void Intent_UpdateAll();

// ---- Pools and tables ----
INTENT* Intent_Alloc();
int32_t Intent_InUse();      // intentions taken from the pool
int32_t Intent_LinksInUse();
INTENT_TABLE* Intent_GetTable(const COURT_ACTOR* actor);  // null for an actor without one
// The actor's table, handing him the next free one when he has none (null when all are taken).
INTENT_TABLE* Intent_AttachTable(COURT_ACTOR* actor);
void Intent_PostToActor(COURT_ACTOR* actor, int32_t kind, INTENT* intent);
void Intent_PostToTeam(TEAM_AI_RECORD* team, int32_t kind, INTENT* intent);
INTENT_LINK* Intent_GetPending(INTENT_TABLE* table, int32_t kind);
void Intent_Cancel(INTENT_TABLE* table, int32_t kind, INTENT* intent);
void Intent_ClearKind(COURT_ACTOR* actor, int32_t kind);
void Intent_ClearKindAll(int32_t kind);
void Intent_ExpireOlder(COURT_ACTOR* actor, int32_t kind, float time);
void Intent_ClearActor(INTENT_TABLE* table);
void Intent_SetHeld(INTENT_TABLE* table);
void Intent_ClearHeld(INTENT_TABLE* table);
int32_t Intent_IsHeld(const INTENT_TABLE* table);

// ---- Reaction times for the shot roles ----
float TeamAI_GetReactionDelayByPosition(COURT_ACTOR* actor);
float TeamAI_GetReactionDelay(COURT_ACTOR* actor);
float Rand_Signed();

// ---- Posting operations ----
void Intent_PostJumpBallToss();
void Intent_PostBasketMade();
void Intent_PostPassStart(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point, int32_t value);
void Intent_PostPassRecover(COURT_ACTOR* defender, COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point);
void Intent_PostPassThrown(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point);
void Intent_PostShotHelp(COURT_ACTOR* shooter, int32_t value);
void Intent_PostJumpShotHelp(COURT_ACTOR* shooter);
void Intent_PostDriveHelp(COURT_ACTOR* attacker, int32_t value);
void Intent_PostMoveHelp(COURT_ACTOR* attacker);
void Intent_PostCrashBoards(COURT_ACTOR* shooter);
void Intent_PostGuardAttacker(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Intent_PostShotReleased(COURT_ACTOR* shooter);
void Intent_PostCutOff(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Intent_PostApproach(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t code);
void Intent_PostChaseLooseBall(COURT_ACTOR* player);
void Intent_PostOutlet(COURT_ACTOR* holder);
void Intent_PostShadow(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t value);
void Intent_PostDoubleTeamAlt(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t value);
// The zone's hand-over: the claim names the target and the beaten teammate; the release clears it.
void Intent_PostZoneClaim(COURT_ACTOR* defender, COURT_ACTOR* target, COURT_ACTOR* beaten);
void Intent_PostZoneRelease(COURT_ACTOR* defender);
void Intent_PostPassOn(COURT_ACTOR* player, COURT_ACTOR* a, COURT_ACTOR* b);
void Intent_PostIntentionalFoul(COURT_ACTOR* defender);
void Intent_PostTeamPlayStep(COURT_ACTOR* player);
