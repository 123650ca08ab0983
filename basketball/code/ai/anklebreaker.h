// Ankle breakers: a dribble move of the ball handler (a crossover or a hesitation) that can
// leave the nearest defender stumbling or falling. The handler's move picks its clip from the
// dribble gesture and his dribble style, its script decides by rating draws whether the
// defender's ankles break, and the defender then plays his stumble aligned to the handler's clip.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/syncmove.h"
#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct PLAYER_RECORD;

enum : int32_t {
    ANKLE_KIND = 0x0A,
    ANKLE_STYLES = 23,
    ANKLE_STYLE_MOVES = 8,
    ANKLE_GENERIC_ROWS = 2,
    ANKLE_SKILL_LEVELS = 5,
    ANKLE_STYLE_SHIFT = 26,
    ANKLE_STYLE_BITS = 0x1F,
    // The script callbacks' draws.
    ANKLE_DRAW_A = 0,
    ANKLE_DRAW_B = 1,
    ANKLE_DRAW_FALL = 2,
    ANKLE_DRAW_DEFENDER = 3,
};

enum : uint32_t {
    ANKLE_MOVE_SETS = 0x1,      // the references are clip sets: participant 0 the handler, 1 the defender
    ANKLE_MOVE_MIRRORED = 0x2,  // mirrored side
    ANKLE_MOVE_UNUSED = 0x4,
    ANKLE_MOVE_STRIDE = 0x8,  // the clip starts at the handler's running stride phase
};

struct ANKLE_STYLE_MOVE {
    float value;
    int32_t turns[2];  // ANGLE16 for the right- and left-hand side
    float start;
    float end;
    float rate;
    const char* names[2];  // by ball hand one and two
    const void* refs[2];   // the clip or clip set, bound by name
    uint32_t flags;
};

struct ANKLE_STYLE {
    float threshold;
    ANKLE_STYLE_MOVE moves[ANKLE_STYLE_MOVES];
};

struct ANKLE_GENERIC_ROW {
    ANKLE_STYLE_MOVE* entries;
    int32_t count;
};

struct ANKLE_BREAKER_STATE {
    const SYNC_ANIM_SET* set;
    const ANM_CLIP* handlerClip;
    const ANM_CLIP* defenderClip;
    float rate;
    int32_t handTurn;  // ANGLE16
    float start;
    float windowStart;  // max(start + 0.3, end - 0.2)
    float windowEnd;
    float release;
    int32_t side;  // +1 or -1
    int32_t bufferedMode;
    float bufferTimer;  // -1 when empty
    float stumbleTimer;
    int32_t armed;   // a defender may still be caught
    int32_t broken;  // the ankles-broken flag
    int32_t fall;
    int32_t followUp;
    int32_t followUpGesture;  // -1 any, else 0-2: the one follow-up gesture allowed
    COURT_ACTOR* handler;
    COURT_ACTOR* defender;
    int32_t defenderHeading;  // ANGLE16 of the defender's spot in the clip set
    SYNC_PAIR_ALIGNMENT alignment;
    int32_t turn;  // ANGLE16 added to the defender's facing each frame
};

extern const MOVE_DESCRIPTOR MoveDesc_AnkleBroken;
extern const MOVE_DESCRIPTOR MoveDesc_AnkleBreaker;

// ---- Tables and state ----
ANKLE_STYLE* Mvs_GetAnkleStyle(int32_t style);  // null outside 0..22
ANKLE_GENERIC_ROW* Mvs_GetAnkleGenericRow(int32_t row);
// Binds every style and generic entry's clips (or clip sets) by name; the count bound.
int32_t Mvs_BindAnkleClips(NAME_HASH package);
// The style record of a player's roster style word (bits 26-30): values past the 23 records read
// as style 0.
int32_t Mvs_GetAnkleStyleIndex(uint32_t styleWord);
void Mvs_ResetAnkleBreakerState();
ANKLE_BREAKER_STATE* Mvs_GetAnkleBreakerState();
int32_t Mvs_IsAnkleBroken();

// ---- Draws ----
// The chance of a draw for the rating difference (defender's slot 10 less the handler's slot 6) at a
// skill level (outside 0..4 read as its nearest end), before the clamp.
float Mvs_AnkleChance(int32_t draw, float ratingDifference, int32_t skill);
float Mvs_AnkleRatingCurve(float ratingDifference);

// ---- Script callbacks (actor, a, b, c): non-zero true ----
int32_t Mvs_AnkleSetFollowUp(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_AnkleSwapStyleClip(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_SetAnkleBroken(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_AnkleDrawA(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_AnkleDrawB(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_AnkleDrawFall(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_AnkleDrawDefender(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Mvs_IsAnkleButtonFree(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);

// ---- The moves ----
int32_t Mvs_ChooseAnkleBreaker(COURT_ACTOR* handler, int32_t mode, int32_t followUp);
int32_t Mvs_IsDribbleFast(COURT_ACTOR* handler);
void Mvs_AnkleBreakerStartFunction(COURT_ACTOR* actor);
void Mvs_AnkleBreakerUpdate(COURT_ACTOR* actor);
void Mvs_AnkleBreakerAnimOver(COURT_ACTOR* actor);
void Mvs_AnkleBreakerEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_AnkleBrokenStart(COURT_ACTOR* actor);
void Mvs_AnkleBrokenUpdate(COURT_ACTOR* actor);
void Mvs_AnkleBrokenEnd(COURT_ACTOR* actor, intptr_t incoming);

// ---- Style accessors for the player-creation screens ----
int32_t Mvs_IsAnkleStyleAvailable(int32_t style, float value);
int32_t Mvs_CountAnkleStyles(float value);
// The next entry after i (modulo 8) in use; -1 when the style has none or does not exist.
int32_t Mvs_NextAnkleStyleMove(int32_t style, int32_t i);
// The entry's clip (participant 0's for a set) with its start (at least 0), end (at most the clip's
// length) and value; null when the style, entry or clip is missing.
const ANM_CLIP* Mvs_GetAnkleStyleMove(int32_t style, int32_t mirrored, int32_t i, float* start, float* end, float* value);
