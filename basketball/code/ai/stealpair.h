// Two-player steal pairs: a defender takes or knocks the ball from a handler in a pair of clips
// authored together at a place relative to the basket. The pair is chosen from a table by where
// the handler stands, how he faces and where his clip is, placed on both players at the least
// cost and started; the clip tokens then take the ball, strip it loose or release it, with the
// foul draw that may come with them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "core/hash.h"

struct COURT_ACTOR;

enum : int32_t {
    STEAL_PAIR_MAIN_ENTRIES = 62,
    STEAL_PAIR_SECOND_ENTRIES = 20,
    STEAL_PAIR_VICTIM_KIND = 0x35,
    STEAL_PAIR_THIEF_KIND = 0x36,
    STEAL_PAIR_VICTIM_B_KIND = 0x33,
    STEAL_PAIR_THIEF_B_KIND = 0x34,
};

// Handler condition bits of an entry's mask (an entry fits when mask AND the handler's bits
// equals the handler's required bits).
enum : uint32_t {
    STEAL_PAIR_NO_DUNK = 0x2,
    STEAL_PAIR_NOT_KIND_10 = 0x4,
    STEAL_PAIR_NOT_KIND_11 = 0x8,
    STEAL_PAIR_NOT_KIND_21 = 0x10,
    STEAL_PAIR_SIDE_LEFT = 0x20,
    STEAL_PAIR_SIDE_MIDDLE = 0x40,
    STEAL_PAIR_SIDE_RIGHT = 0x80,
    STEAL_PAIR_ISO_PLAIN = 0x100,
    STEAL_PAIR_ISO_FLAG4 = 0x200,
    STEAL_PAIR_NOT_ISO = 0x400,
    STEAL_PAIR_SIZE_DRAW = 0x800,
    STEAL_PAIR_HEIGHTS_DIFFER = 0x1000,
};

constexpr float STEAL_PAIR_MIN_LEAD = 0.2f;       // s to the handler's token 36
constexpr float STEAL_PAIR_MAX_COST = 90.0f;      // cm
constexpr float STEAL_PAIR_MAX_COST_ISO = 110.0f;
constexpr float STEAL_PAIR_FAST = 243.84f;        // cm/s
constexpr float STEAL_PAIR_HEIGHT_GAP = 10.16f;   // cm

extern const MOVE_DESCRIPTOR MoveDesc_StealPairVictim;   // 0x35, handler, main table
extern const MOVE_DESCRIPTOR MoveDesc_StealPairThief;    // 0x36, defender, main table
extern const MOVE_DESCRIPTOR MoveDesc_StealPairVictimB;  // 0x33, handler, second table
extern const MOVE_DESCRIPTOR MoveDesc_StealPairThiefB;   // 0x34, defender, second table

// Fifteen words; 11 to 14 measured at init.
struct STEAL_PAIR_ENTRY {
    const SYNC_ANIM_SET* sets[2];  // victim clip first; normal and mirrored
    float distance[2];   // feet from the attacked basket (times the pair's mean scale)
    int32_t direction[2];  // degrees, start point to basket in the attack frame
    int32_t facing[2];     // degrees, the handler's facing about the direction to his basket
    float foulChance;
    float minStealValue;  // 0..100
    uint32_t mask;        // STEAL_PAIR_*; the mirrored set swaps 0x20 and 0x40
    float contactTime;    // token 36 of the victim clip (0 for iso-hop entries)
    float travelX, travelZ;  // the victim clip's root travel to the contact time
    float token39Time;       // in the thief's clip; -infinity without one
};
static_assert(sizeof(STEAL_PAIR_ENTRY) == 15 * 4);
static_assert(offsetof(STEAL_PAIR_ENTRY, foulChance) == 8 * 4);
static_assert(offsetof(STEAL_PAIR_ENTRY, contactTime) == 11 * 4);
static_assert(offsetof(STEAL_PAIR_ENTRY, token39Time) == 14 * 4);

// Both players' words while a pair plays: the partner, the entry's foul chance and (thief) the
// pending root offset.
struct STEAL_PAIR_PARAMS {
    COURT_ACTOR* partner;
    float foulChance;
    MOVE_ROOT_WINDOW offset;
};

int32_t Mvs_TryStealPair(COURT_ACTOR* thief);
int32_t Mvs_TryStealPairOnDribbleMove(COURT_ACTOR* thief);
int32_t Mvs_TryStealPairOnIsoHop(COURT_ACTOR* thief);
float Mvs_GetStealValue(COURT_ACTOR* thief, COURT_ACTOR* handler);
// The chance that the size draw marks the pair mismatched (thief minus handler height, cm).
float Mvs_GetStealPairSizeChance(COURT_ACTOR* thief, COURT_ACTOR* handler);
// The table's entry chosen for the handler and thief at the steal value, and its start time; 1
// when one fits under the cost limit.
int32_t Mvs_ChooseStealPair(const STEAL_PAIR_ENTRY* table, int32_t count, COURT_ACTOR* handler, COURT_ACTOR* thief,
                            float stealValue, const STEAL_PAIR_ENTRY** entry, int32_t* mirrored, float* startTime);
// The handler's bits and required bits (the size draw is one draw of the shared generator).
void Mvs_GetStealPairBits(COURT_ACTOR* handler, COURT_ACTOR* thief, uint32_t* bits, uint32_t* required);

void Mvs_StealPairInit();
int32_t Mvs_BindStealPairSets(NAME_HASH package);
// The tables (writable: the init fills the measured words; tests set sets and words).
STEAL_PAIR_ENTRY* Mvs_GetStealPairTable(int32_t second, int32_t* count);
// Measures an entry's words 11 to 14 from its normal set.
void Mvs_MeasureStealPairEntry(STEAL_PAIR_ENTRY* entry);

void Mvs_StealPairUpdate(COURT_ACTOR* actor);
void Mvs_StealPairEnd(COURT_ACTOR* actor, intptr_t incoming);
const STEAL_PAIR_PARAMS* Mvs_GetStealPairParams(const COURT_ACTOR* actor);  // null outside the pair moves

// Token actions.
void Mvs_StealPairTake(COURT_ACTOR* actor);
void Mvs_StealPairStrip(COURT_ACTOR* actor);
void Mvs_StealPairRelease(COURT_ACTOR* actor);
void Mvs_StealPairNotify(COURT_ACTOR* actor);
void Mvs_TakeLooseBall(COURT_ACTOR* actor);
