// The score cube's digit feed: a snapshot of the game turned into the 67 digit positions of the
// hanging cube (0..9 a digit, 10 a blank), written into the digit parameters of its materials.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "gfx/material.h"

struct MODEL_INSTANCE;
class ZQHEAPINTERFACE;

enum : int32_t {
    SCORECUBE_DIGITS = 67,
    SCORECUBE_BLANK = 10,
    SCORECUBE_PLAYERS = 5,  // a side
    SCORECUBE_TRACK_ID = 0x5343,       // the cube's replay track
    SCORECUBE_CONTEST_SCORING = 12,    // the dunk contest's state that shows its score
};

// Asset names of the cube: the digit parameter of its materials, the digit glyph texture and the
// texture slot it is bound to.
constexpr NAME_HASH SCORECUBE_DIGIT_PARAM = Hash_NarrowConst("CubeDigits");
constexpr NAME_HASH SCORECUBE_DIGIT_TEXTURE = Hash_NarrowConst("cubedigits");
constexpr NAME_HASH SCORECUBE_DIGIT_SLOT = Hash_NarrowConst("DigitTexture");
constexpr NAME_HASH SCORECUBE_TEXTURE_TYPE = 0x5C369069u;

struct SCORECUBE_PLAYER {
    int32_t jersey;
    int32_t valueC;  // one digit
    int32_t valueD;  // two digits
};

// The snapshot the cube shows, also the block its replay track records.
struct SCORECUBE_SNAPSHOT {
    int32_t homePoints;
    int32_t awayPoints;
    int32_t period;  // above 4 stored as 4
    int32_t homeValueA;
    int32_t awayValueA;
    int32_t homeValueB;
    int32_t awayValueB;
    float clock;  // seconds
    SCORECUBE_PLAYER home[SCORECUBE_PLAYERS];
    SCORECUBE_PLAYER away[SCORECUBE_PLAYERS];
    int32_t blank;  // 1: zero values show blank
};
static_assert(sizeof(SCORECUBE_SNAPSHOT) == 156);
static_assert(offsetof(SCORECUBE_SNAPSHOT, clock) == 28);
static_assert(offsetof(SCORECUBE_SNAPSHOT, home) == 32);
static_assert(offsetof(SCORECUBE_SNAPSHOT, away) == 92);
static_assert(offsetof(SCORECUBE_SNAPSHOT, blank) == 152);

// A number's digit positions, units last.
struct SCORECUBE_LAYOUT {
    int32_t count;  // 1 to 4
    int32_t positions[4];
};

struct SCORECUBE_STATE {
    int32_t bound;
    PARAM_LINK digitParams;  // the linked digit parameters of the cube's materials
    float digits[SCORECUBE_DIGITS];
};

// A parameter list object: a head linking to itself while empty, freed by its destroy when the
// free flag is set.
struct PARAM_LINK_LIST {
    PARAM_LINK head;
    ZQHEAPINTERFACE* heap;  // the heap it came from; null when it is not the list's to free
};

PARAM_LINK_LIST* ParamLinkList_Init(PARAM_LINK_LIST* list, ZQHEAPINTERFACE* heap);
void ParamLinkList_DetachAll(PARAM_LINK_LIST* list);
// Detaches every parameter; with bit 0 of flags frees the list object to its heap.
void ParamLinkList_Destroy(PARAM_LINK_LIST* list, uint32_t flags);

SCORECUBE_STATE* ScoreCube_Get();
// Links the material's digit parameter (when it has one) into the cube's list and binds the digit
// texture (when one is loaded) to its slot; 1 when linked.
int32_t ScoreCube_BindMaterial(MATERIAL* material, uint32_t digitParamHash);
// Every material of the cube model with the digit parameter is linked; the cube's replay track is
// registered. Bound afterwards, even when no material had the parameter.
void ScoreCube_Bind(MODEL_INSTANCE* model);
void ScoreCube_Unbind();
// The frame's snapshot of the game (or of the dunk contest), shown and written to the cube's track.
void ScoreCube_Update();
// The snapshot the update builds, without showing it.
void ScoreCube_TakeSnapshot(SCORECUBE_SNAPSHOT* out);
// Clamped to the largest value of its digits; positions left of the highest digit blank; a zero
// shows 0 in the units position, or a blank with the blank flag.
void ScoreCube_SetNumber(int32_t value, float* digits, const SCORECUBE_LAYOUT* layout, int32_t blank);
// Minutes and seconds as four digits (a clock run past zero shows 0).
void ScoreCube_SetClock(float* digits, const SCORECUBE_LAYOUT* layout, float seconds);
void ScoreCube_Fill(const SCORECUBE_SNAPSHOT* snapshot);

// Fills the kit's score cube slots.
void ScoreCube_InstallQueries();
