// The shooting-style tables that give each player his shooting clips by his shooting style, and the
// one-player shot set cache the shooting moves read their clips from.
#pragma once

#include <cstdint>

struct ANM_CLIP;
struct COURT_ACTOR;

// ---- The tables the shooting moves read ----

// A post shot style: a first word and four entries {angle words 0 and 1, three timing words,
// speed, variant flag, mirrored clip, clip}.
struct SHOT_POST_ENTRY {
    int32_t angle0, angle1;
    float timing2, timing3, timing4;
    float speed;
    int32_t variant;
    const ANM_CLIP* clipMirrored;
    const ANM_CLIP* clip;
};
static_assert(sizeof(SHOT_POST_ENTRY) == 36);
struct SHOT_POST_STYLE {
    int32_t first;
    SHOT_POST_ENTRY entries[4];
};
// A signature jumper style.
struct SHOT_SIGNATURE_STYLE {
    int32_t first;
    int32_t turnA, turnB;  // degrees
    int32_t intWord;
    float floatWord;
    float speed;
    int32_t arcSelector;
    int32_t quickRelease;
    const ANM_CLIP* clipA;
    const ANM_CLIP* clipB;
};
static_assert(sizeof(SHOT_SIGNATURE_STYLE) == 40);
// A jumper clip list entry: the clip's name-table row (-1 none), flag byte, shooter name key
// (0 anyone).
struct SHOT_JUMPER_ENTRY {
    int32_t clipRow;
    uint32_t flags;
    uint32_t nameKey;
};
// A release style: up to six entries {clip, start, speed}; the first empty clip ends it.
struct SHOT_RELEASE_ENTRY {
    const ANM_CLIP* clip;
    float start;
    float speed;
};
struct SHOT_RELEASE_STYLE {
    SHOT_RELEASE_ENTRY entries[6];
};
struct SHOT_STYLE_TABLES {
    const SHOT_POST_STYLE* postStyles;
    int32_t postStyleCount;
    const SHOT_SIGNATURE_STYLE* signatureStyles;
    int32_t signatureStyleCount;
    const SHOT_JUMPER_ENTRY* jumpers;
    int32_t jumperCount;
    const SHOT_RELEASE_STYLE* releaseStyles;
    int32_t releaseStyleCount;
};

// The post styles (one a shooting style), the signature jumper styles (the fixed pools' records in
// turn, by signature index), the jumper clip list and the release styles.
const SHOT_STYLE_TABLES* ShotStyle_GetTables();
// Tables used in place of the built ones until null puts those back (tests).
void ShotStyle_SetTables(const SHOT_STYLE_TABLES* tables);

inline constexpr int32_t SHOT_STYLE_ROWS = 33;  // the last row is empty
inline constexpr int32_t SHOT_STYLE_SIGNATURE_ENTRIES = 6;
inline constexpr int32_t SHOT_STYLE_FIXED_POOLS = 4;
inline constexpr int32_t SHOT_STYLE_FIXED_POOL_COUNTS[SHOT_STYLE_FIXED_POOLS] = {9, 531, 232, 27};
inline constexpr int32_t SHOT_STYLE_RECORDS = 9 + 531 + 232 + 27;  // the fixed pools' records, end to end

// A signature clip entry: kind 0 holds the clips themselves; kinds 1, 2 and 3 hold records whose
// clip words 1, 5 and 9 are the clips.
struct SHOT_STYLE_SIGNATURE_CLIP {
    const void* right;
    const void* left;
    int32_t partKind;
};
struct SHOT_STYLE_ROW {
    float threshold;
    int32_t category;  // 0 none
    const SHOT_SIGNATURE_STYLE* mainPool;
    int32_t mainCount;
    const SHOT_SIGNATURE_STYLE* secondPool;
    int32_t secondCount;
    const char16_t* name;
    SHOT_STYLE_SIGNATURE_CLIP clips[SHOT_STYLE_SIGNATURE_ENTRIES];
};
static_assert(sizeof(SHOT_STYLE_ROW) == 100);

// The row of a style (0..32), null outside.
const SHOT_STYLE_ROW* ShotStyle_GetRow(int32_t style);
int32_t ShotStyle_GetCategory(int32_t style);
int32_t ShotStyle_MeetsThreshold(int32_t style, float value);
// The rows whose threshold is at most the value.
int32_t ShotStyle_CountMeeting(float value);
// Entries up to the first empty one.
int32_t ShotStyle_CountSignatureClips(int32_t style);
// The entry's clip for the right (hand 0) or the left hand; null outside the table.
const ANM_CLIP* ShotStyle_GetSignatureClip(int32_t style, int32_t hand, int32_t entry);
// The style of a player (his shooting style's 5 bits), -1 for none.
int32_t ShotStyle_GetPlayerStyle(COURT_ACTOR* player);
// True when the player's row has that pool; the outs are cleared otherwise.
int32_t ShotStyle_GetMainPool(COURT_ACTOR* player, const SHOT_SIGNATURE_STYLE** pool, int32_t* count);
int32_t ShotStyle_GetSecondPool(COURT_ACTOR* player, const SHOT_SIGNATURE_STYLE** pool, int32_t* count);
// The fixed pools' records, indexed through the four pools in turn; null outside.
const SHOT_SIGNATURE_STYLE* ShotStyle_GetShotRecord(int32_t index);
const SHOT_POST_STYLE* ShotStyle_GetReleaseRecord(int32_t index);
int32_t ShotStyle_GetFixedPool(int32_t pool, const SHOT_SIGNATURE_STYLE** records, int32_t* count);

// The moves package's names of the tables' clips, and their binding at the move system's start.
void ShotStyle_ForEachClip(void (*visit)(void* user, const char* name), void* user);
void ShotStyle_BindClips(uint32_t package);
// The entry's kind-0 clips (tests and the binding).
void ShotStyle_SetSignatureClip(int32_t style, int32_t entry, const ANM_CLIP* right, const ANM_CLIP* left);

// ---- Shot set cache ----

enum : int32_t {
    SHOT_SET_RELEASE = 0,
    SHOT_SET_SETUP = 1,
    SHOT_SET_SECOND_RELEASE = 2,
    SHOT_SET_FOLLOW_THROUGH = 3,
    SHOT_SET_EXTRA = 4,
    SHOT_SET_REFERENCES = 5,
};
struct SHOT_SET_CACHE {
    const COURT_ACTOR* player;
    int32_t style;
    const void* refs[SHOT_SET_REFERENCES];
    int32_t firstFromStyle;
    int32_t thirdFromStyle;
};
static_assert(sizeof(SHOT_SET_CACHE) == 36);

// A style's set: five pairs {right-handed, left-handed}.
struct SHOT_STYLE_SET {
    const void* refs[SHOT_SET_REFERENCES][2];
};
static_assert(sizeof(SHOT_STYLE_SET) == 40);
inline constexpr int32_t SHOT_SET_WEIGHTED = 7;
inline constexpr int32_t SHOT_SET_BY_NUMBER = 20;
struct SHOT_SET_FALLBACK {
    int32_t weight;
    const void* refs[4];
};

void ShotSet_Build(COURT_ACTOR* player);
// One of the five references of the player's set, rebuilt when the player or his style changed;
// fromStyle (optional) tells whether the first or third came from the style table.
const ANM_CLIP* ShotSet_Get(COURT_ACTOR* player, int32_t* fromStyle);
const ANM_CLIP* ShotSet_GetSetup(COURT_ACTOR* player);
const ANM_CLIP* ShotSet_GetSecondRelease(COURT_ACTOR* player, int32_t* fromStyle);
const ANM_CLIP* ShotSet_GetFollowThrough(COURT_ACTOR* player);
const void* ShotSet_GetExtra(COURT_ACTOR* player);
void ShotSet_Reset();
const SHOT_SET_CACHE* ShotSet_GetCache();
// The content the build reads (the binding fills it; tests set their own).
SHOT_STYLE_SET* ShotSet_GetStyleSet(int32_t style);
SHOT_SET_FALLBACK* ShotSet_GetWeighted(int32_t entry);
SHOT_SET_FALLBACK* ShotSet_GetByNumber(int32_t entry);
// Defaults: [0] second, [1] fourth, [2] fifth right-handed, [3] fifth left-handed.
const void** ShotSet_GetDefaults();
