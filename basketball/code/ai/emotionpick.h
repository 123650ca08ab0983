// Emotion and reaction clips: the tables of short clips that players show after baskets,
// whistles, tip-offs, free throws and the ends of periods and games, and the choice of one clip
// for one actor through situation tags, intensity, player names, mirroring and weighted draws.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// How a table names a clip: both versions by the kind.
enum : int32_t {
    CLIP_REF_CLIP = 0,      // the words are clip records
    CLIP_REF_VARIANT_1 = 1,  // 1-3: variant arrays, the clip of element kind - 1
    CLIP_REF_VARIANT_3 = 3,
    CLIP_REF_NAME = 4,       // wide names of single-actor clips
    CLIP_REF_SET_NAME_0 = 5,  // 5-6: wide names of two-actor sets, actor record kind - 5
    CLIP_REF_SET_NAME_1 = 6,
};
struct CLIP_REF {
    const void* normal;
    const void* mirrored;  // left and right exchanged
    int32_t kind;
};
static_assert(sizeof(CLIP_REF) == 12);

constexpr uint32_t EMOTION_ANY_PLAYER = 0xF11C4437u;
constexpr uint32_t EMOTION_ALWAYS = 0x0Fu;  // intensity mask: every level

struct EMOTION_ENTRY {
    CLIP_REF ref;
    uint32_t tagsLow;
    uint32_t tagsHigh;
    uint8_t intensityMask;  // bit n: usable at level n
    uint8_t spare[3];
    float weight;
    float start;  // seconds
    float end;    // seconds; <= 0 the clip's end
    const ANM_CLIP* followUp;
    int32_t facingOffset;  // ANGLE16 in 32 bits; negated for the mirrored version
    uint32_t playerHash;   // EMOTION_ANY_PLAYER or a display-name hash
};
static_assert(sizeof(EMOTION_ENTRY) == 48);
static_assert(offsetof(EMOTION_ENTRY, tagsLow) == 12);
static_assert(offsetof(EMOTION_ENTRY, weight) == 24);
static_assert(offsetof(EMOTION_ENTRY, playerHash) == 44);

struct REACTION_ENTRY {
    CLIP_REF ref;
    uint32_t tagsLow;
    uint32_t tagsHigh;
    uint8_t intensityMask;
    uint8_t spare[3];
    float weight;
    float start;
    float end;  // < 0 the clip's end
    int32_t refereeOffset;
    uint32_t playerHash;
    // Computed by Reaction_PrepareTable.
    int32_t rootFacing;      // the clip's root angle at the start time
    int32_t travelDirection;  // relative to the start facing (ANGLE16)
    float travel2;           // squared horizontal travel, cm^2
};
static_assert(sizeof(REACTION_ENTRY) == 56);
static_assert(offsetof(REACTION_ENTRY, rootFacing) == 44);

struct EMOTION_TABLE {
    const EMOTION_ENTRY* entries;  // null: absent
    int32_t count;
};
struct REACTION_TABLE {
    REACTION_ENTRY* entries;
    int32_t count;
};
// A reaction row: column-A primary, column-B primary, column-A fallback, column-B fallback.
struct REACTION_ROW {
    REACTION_TABLE tables[4];
};

// The result of a pick, cleared before each pick. Words 5 to 8 mean different things for the two
// picks.
struct EMOTION_CHOICE {
    const ANM_CLIP* clip;  // null: nothing chosen
    uint32_t tagsLow;
    uint32_t tagsHigh;  // mirrored for the mirrored version
    uint32_t intensityMask;
    float start;
    union {
        float end;        // emotion
        int32_t heading;  // reaction: the actor's heading at the pick
    };
    union {
        const ANM_CLIP* followUp;  // emotion
        float reactionEnd;         // reaction
    };
    int32_t turn;  // emotion: the turn at the start; reaction: the version's travel direction
    int32_t flag;  // emotion: the strict flag; reaction: the caller's flag argument
    int32_t situation;  // 0-7, written by Emotion_ChooseClip
};
static_assert(sizeof(EMOTION_CHOICE) == 40);

enum : int32_t {
    EMOTION_SITUATIONS = 8,
    EMOTION_ANNOUNCER_TABLES = 10,  // slot 0 holds none
    REACTION_ROWS = 9,
};

// Tables (entries writable so the clips can be bound; tests fill rows). which: 0 primary, 1
// secondary.
EMOTION_TABLE Emotion_GetSituationTable(int32_t situation, int32_t which);
EMOTION_ENTRY* Emotion_GetSituationEntries(int32_t situation, int32_t which, int32_t* count);
EMOTION_ENTRY* Emotion_GetAnnouncerEntries(int32_t tableNumber, int32_t* count);
REACTION_ENTRY* Reaction_GetEntries(int32_t row, int32_t slot, int32_t* count);
REACTION_ENTRY* Reaction_GetApproachEntries(int32_t* count);
REACTION_ENTRY* Reaction_GetSlotEntries(int32_t* count);
const REACTION_ROW* Reaction_GetRow(int32_t row);  // null outside 0..8
// Every table back to its authored rows (clips unbound).
void Emotion_ResetTables();

const ANM_CLIP* Emotion_ResolveClipRef(int32_t mirrored, const CLIP_REF* ref);
const ANM_CLIP* Reaction_ResolveClipRef(int32_t mirrored, const CLIP_REF* ref);

void Reaction_PrepareAllTables();
void Reaction_PrepareTable(REACTION_ENTRY* entries, int32_t count);

void Emotion_GetIntensity(COURT_ACTOR* actor, float* rating, float* gameIntensity, float* intensity);
// ramp(rating 50..99 -> 0.7..1.3) x game intensity, held to 0..1.
float Emotion_RampIntensity(float rating, float gameIntensity);
int32_t Emotion_IntensityLevel(float intensity);
uint32_t Emotion_MirrorTagsHigh(uint32_t high);
void Emotion_BuildSituationTags(COURT_ACTOR* actor, int32_t secondaryPass, uint32_t mask[2], uint32_t required[2]);
int32_t Emotion_IsEntryUsable(COURT_ACTOR* actor, uint32_t tagsLow, uint32_t tagsHigh, uint32_t playerHash,
                              int32_t strict, int32_t ignoreStick, int32_t mirrored, const ANM_CLIP* clip);
int32_t Emotion_PickFromTable(COURT_ACTOR* actor, const EMOTION_ENTRY* table, int32_t count, int32_t strict,
                              int32_t secondaryPass, EMOTION_CHOICE* choice);
int32_t Emotion_ChooseClip(COURT_ACTOR* actor, EMOTION_CHOICE* choice);
int32_t Emotion_ChooseAnnouncerClip(int32_t tableNumber, COURT_ACTOR* actor, EMOTION_CHOICE* choice);
int32_t Reaction_PickFromTable(COURT_ACTOR* actor, const REACTION_ENTRY* table, int32_t count, int32_t strict,
                               int32_t flagArgument, const VECTOR4* target, EMOTION_CHOICE* choice);
const REACTION_ROW* Reaction_ChooseRow(COURT_ACTOR* actor);
int32_t Reaction_ChooseRowIndex(COURT_ACTOR* actor);
int32_t Reaction_GetSlotOverride(EMOTION_CHOICE* choice, COURT_ACTOR* actor);
int32_t Emotion_FacingTurn(COURT_ACTOR* actor, const ANM_CLIP* clip, uint32_t tagsLow, uint32_t tagsHigh, float start,
                           int32_t facingOffset, int32_t* turn);
COURT_ACTOR* Emotion_FindNearestReferee(COURT_ACTOR* actor);
float Emotion_GetPlayRate(COURT_ACTOR* actor, const ANM_CLIP* clip);
void Emotion_PlayChoice(const EMOTION_CHOICE* choice, COURT_ACTOR* actor);
int32_t Emotion_ReactionCode(uint32_t intensityMask, int32_t strict);
int32_t Emotion_RecentKeyPlay(COURT_ACTOR* actor, int32_t* happened, int32_t* actorWasPlayer);
// The two idle-emotion tests of a player free to react in the half away from the offence's
// basket: A, the key play of the period's end is less than 2 s old; B, the last call, less than
// 2 s old, named him.
int32_t Emotion_MayIdleA(COURT_ACTOR* actor);
int32_t Emotion_MayIdleB(COURT_ACTOR* actor);
void Reaction_TurnTowardTarget(COURT_ACTOR* actor, int32_t turnWanted, float progress);
// The emotion gate's probability p for a player (0 for others and in live play) and the team the
// run rule favours (null when no run decides).
float Emotion_GateChance(COURT_ACTOR* actor, TEAM_AI_RECORD** runTeam);
