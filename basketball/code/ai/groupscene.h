// Group celebration scenes: two to four actors playing one multi-actor clip set together (a chest
// bump, a handshake with the referee, a huddle). Each scene is a row of a constant table naming
// its clip set and up to four roles; this module casts actors into the roles, checks the cast,
// prices where the scene would stand and chooses a row. The staging and the participant move are
// in scenestage.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct ANM_CLIP_SET;
struct COURT_ACTOR;

enum : int32_t {
    SCENE_ROLES = 4,
    SCENE_PARTNER_LEADER = 2,  // relation types 2-5: the leader and the given partners
    SCENE_PARTNER_1 = 3,
    SCENE_PARTNER_2 = 4,
    SCENE_PARTNER_3 = 5,
};

// Row flags (in the row's low tag word).
enum : uint32_t {
    SCENE_ROW_FACE_AWAY_CHECK = 0x4,
    SCENE_ROW_NEAR_CHECK = 0x8,
    SCENE_ROW_FACE_STAMP1 = 0x20000,
    SCENE_ROW_FACE_STAMP2 = 0x40000,
    SCENE_ROW_FACE_TIMED = 0x80000,
    SCENE_ROW_NO_HANDS = 0x200000,
    SCENE_ROW_FACE_POINT = 0x800000,
    SCENE_ROW_FACE_BASKET = 0x1000000,
    SCENE_ROW_FACE_FROM_REFEREE = 0x2000000,
    SCENE_ROW_NAMED = 0x4000000,
    SCENE_ROW_NO_FACING = 0x8000000,
    SCENE_ROW_NO_CLEARANCE = 0x10000000,
    SCENE_ROW_NO_SHOOTING_TEST = 0x20000000,
    SCENE_ROW_HEIGHTS = 0x40000000,
    SCENE_ROW_LEVEL_0 = 0x80000000,
};

struct SCENE_ROLE {
    int32_t relation;     // 0: no role (ends the list)
    uint32_t flags;       // SCENE_ROLE flags of the role table
    uint32_t pairFlags;   // bit j + 1: no height check against role j
    float placementWeight;
    float headingWeight;  // also the order key
    uint32_t playerHash;  // 0xF11C4437 anyone
};
static_assert(sizeof(SCENE_ROLE) == 24);

struct SCENE_ROW {
    const void* normal;    // ANM_CLIP_SET, or its wide name with SCENE_ROW_NAMED
    const void* mirrored;  // null: no mirrored version
    SCENE_ROLE roles[SCENE_ROLES];
    uint32_t tagsLow;   // bit 31: intensity level 0 allowed
    uint32_t tagsHigh;  // bits 0-2: levels 1-3 allowed; bits 3-6 situation tags
    float weight;
    float costA;  // distance
    float costB;  // angle
    float syncTime;  // seconds; negative counts as 0
    float facingOffset;  // degrees; negated for the mirrored version
};
static_assert(sizeof(SCENE_ROW) == 132);
static_assert(offsetof(SCENE_ROW, tagsLow) == 104);

// The working record of a choice and its result.
struct SCENE {
    const SCENE_ROW* row;
    int32_t mirrored;
    COURT_ACTOR* actors[SCENE_ROLES];
    int32_t count;  // requested by the caller (0 any), or the row's
    const ANM_CLIP_SET* set;
    int32_t leader;  // the leader's role
    int32_t spare[3];
    VECTOR4 stage;
    int32_t heading;  // ANGLE16
    float scale;
    float syncTime;
    float rate;
};
static_assert(sizeof(SCENE) == 80);
static_assert(offsetof(SCENE, stage) == 48);

constexpr float SCENE_NONE = 3.4028235e38f;

void GroupScene_BuildTags(COURT_ACTOR* actor, const VECTOR4* point, uint32_t mask[2], uint32_t required[2]);
void GroupScene_RowsForPhase(int32_t* count, const SCENE_ROW** rows);
int32_t GroupScene_RowMatches(const SCENE_ROW* row, const uint32_t mask[2], const uint32_t required[2]);
int32_t GroupScene_RoleCount(const SCENE_ROW* row);
int32_t GroupScene_PickRoleCount(int32_t count, const SCENE_ROW* rows, const uint32_t mask[2],
                                 const uint32_t required[2]);
int32_t GroupScene_IsAvailable(COURT_ACTOR* actor);
COURT_ACTOR* GroupScene_FirstCandidate(int32_t type, COURT_ACTOR* leader);
COURT_ACTOR* GroupScene_NextCandidate(COURT_ACTOR* actor, int32_t type);
int32_t GroupScene_Cast(COURT_ACTOR* leader, SCENE* scene);
int32_t GroupScene_NextCast(COURT_ACTOR* leader, SCENE* scene);
int32_t GroupScene_Validate(SCENE* scene, COURT_ACTOR* leader);
int32_t GroupScene_IsClipBusy(const ANM_CLIP_SET* set);
float GroupScene_EvaluateRow(COURT_ACTOR* leader, const VECTOR4* point, SCENE* scene);
float GroupScene_Cost(const SCENE* scene, float a, float b);
float GroupScene_ChooseByPhase(COURT_ACTOR* leader, SCENE* out, int32_t count);
float GroupScene_ChooseFromRows(COURT_ACTOR* leader, const SCENE_ROW* rows, int32_t n, SCENE* out, int32_t count);
float GroupScene_TryStartFromTable(COURT_ACTOR* leader, const VECTOR4* point, const SCENE_ROW* rows, int32_t n,
                                   SCENE* out, int32_t count);
float GroupScene_TryStartWithPartner(COURT_ACTOR* leader, COURT_ACTOR* partner, COURT_ACTOR* partner2,
                                     COURT_ACTOR* partner3, const VECTOR4* point, const SCENE_ROW* rows, int32_t n,
                                     SCENE* out, int32_t count);
float GroupScene_TryStartWithPartners(COURT_ACTOR* leader, COURT_ACTOR* partner, COURT_ACTOR* partner2,
                                      COURT_ACTOR* partner3, const SCENE_ROW* rows, int32_t n, SCENE* out,
                                      int32_t count);
float GroupScene_TryStartByPhase(COURT_ACTOR* leader, SCENE* out, int32_t count);
float GroupScene_TryStartByPhaseToward(COURT_ACTOR* leader, const VECTOR4* point, SCENE* out, int32_t count);

// The phase tables' rows (data; tests fill them). table: 0 phases 4/10/16 in a finished game (21
// rows), 1 the same phases otherwise (8), 2 phase 7 (16), 3 phase 11 (9), 4 phase 14 (5), 5 phase
// 15 (30).
enum : int32_t { SCENE_PHASE_TABLES = 6 };
SCENE_ROW* GroupScene_GetPhaseRows(int32_t table, int32_t* count);
void GroupScene_ClearPhaseRows();
