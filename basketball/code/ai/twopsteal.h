// Two-player steal of a held ball: a defender close to a holder who has ended his dribble rips at
// the ball in a paired clip. The outcome is drawn in advance from the ratings, the pair whose
// start spot lies nearest the defender is played on both, the defender is kept aligned to it, and
// both are let go at the times the chosen row gives (the holder into a pass or shot).
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "core/hash.h"

struct COURT_ACTOR;

enum : int32_t {
    TWOP_STEAL_VICTIM_KIND = 0x33,
    TWOP_STEAL_STEALER_KIND = 0x34,
    // The four tables: outcome by holder motion.
    TWOP_TABLE_WIN_MOVING = 0,
    TWOP_TABLE_WIN_STANDING = 1,
    TWOP_TABLE_FAIL_MOVING = 2,
    TWOP_TABLE_FAIL_STANDING = 3,
    TWOP_TABLES = 4,
    TWOP_WIN_MOVING_ROWS = 20,
    TWOP_WIN_STANDING_ROWS = 14,
    TWOP_FAIL_MOVING_ROWS = 16,
    TWOP_FAIL_STANDING_ROWS = 6,
};

constexpr uint64_t MOVE_FLAG_NO_TWOP_STEAL = 0x40000;

constexpr float TWOP_MIN_STICK = 0.7f;
constexpr float TWOP_MAX_DISTANCE = 8.5f * 12.0f * 2.54f;
constexpr float TWOP_MOVING_SPEED = 150.0f;  // cm/s: moving tables and checks from here up
constexpr int32_t TWOP_FAILURE_RATING_ID = 10;  // the holder's rating (held to 50..99) a failure pair reads
constexpr int32_t TWOP_FAILURE_RATING = 72;      // least rating for a failure pair to play
constexpr float TWOP_LEAD_FACING_SHARE = 0.8f;
constexpr float TWOP_SPOT_FEET = 2.5f;
constexpr float TWOP_STICK_AWAY_TIME = 0.25f;

extern const MOVE_DESCRIPTOR MoveDesc_TwoPStealVictim;  // run by the holder
extern const MOVE_DESCRIPTOR MoveDesc_TwoPStealer;      // run by the defender

// One two-player steal runs at a time.
struct TWOP_STEAL_STATE {
    COURT_ACTOR* victim;
    COURT_ACTOR* stealer;
    const SYNC_ANIM_SET* pairAnim;
    SYNC_PAIR_ALIGNMENT align;
    int32_t turn;  // ANGLE16 added to the stealer's facing each frame
    float victimEscapeTime;    // clip seconds; -1 never
    float stealerReleaseTime;  // clip seconds; -1 never
    float startTime;
    float endTime;
    float rate;
    int32_t rowWord;
    float stickAwayTime;
    int32_t success;
};

// Times in clip seconds, -1 unset (start: 0; end: the lead clip's end; escape, release: never).
struct TWOP_STEAL_ENTRY {
    int32_t side;  // 0: the holder's ball-hand bit 0x2 set; 1: clear
    const SYNC_ANIM_SET* pair;
    float rate;
    float startTime;
    float endTime;
    float victimEscapeTime;
    float stealerReleaseTime;
    int32_t rowWord;
};
static_assert(sizeof(TWOP_STEAL_ENTRY) == 32);
static_assert(offsetof(TWOP_STEAL_ENTRY, pair) == 4);
static_assert(offsetof(TWOP_STEAL_ENTRY, victimEscapeTime) == 20);

// 1 when the steal started on both; 0 for the caller to try another steal.
int32_t Mvs_TryStartTwoPSteal(COURT_ACTOR* defender);
void Mvs_TwoPStealUpdateFunction(COURT_ACTOR* actor);
void Mvs_TwoPStealEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_ResetTwoPStealState(TWOP_STEAL_STATE* state);
int32_t Mvs_IsFlag40000(const MOVE_STATE* state);

// The chance before the side slider: the holder's rating 7 against the mean of the defender's
// ratings 12 and 20.
float Mvs_GetTwoPStealBaseChance(int32_t holderRating07, int32_t defenderRating12, int32_t defenderRating20);

// The move file's init: the rows' pairs by name from the loaded clip sets.
void Mvs_TwoPStealInit();
// The rows' pairs by name from a package; returns the rows bound.
int32_t Mvs_BindTwoPStealSets(NAME_HASH package);
// The shared state and the tables (writable: tests set their pairs).
TWOP_STEAL_STATE* Mvs_GetTwoPStealState();
TWOP_STEAL_ENTRY* Mvs_GetTwoPStealTable(int32_t table, int32_t* count);
