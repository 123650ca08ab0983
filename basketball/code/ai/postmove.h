// Post play: the ball handler backs into his defender near the basket and both run paired moves
// (kinds 0x1E and 0x1F) linked by a post pair record until the handler shoots, passes, fakes,
// spins away or leaves. The offence side switches between post types (backdowns, holds, fakes)
// and isolation moves whose outcome is drawn from both players' post strength.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/move.h"
#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    POST_TYPE_NONE = 0,
    POST_TYPE_BACKDOWN_WIN = 1,
    POST_TYPE_BACKDOWN_LOSE = 2,
    POST_TYPE_BACKDOWN_NEUTRAL = 3,
    POST_TYPE_CROSSOVER = 4,
    POST_TYPE_HOLD_LOW = 5,
    POST_TYPE_HOLD_HIGH = 6,
    POST_TYPE_FAKE_LEFT = 7,
    POST_TYPE_FAKE_RIGHT = 8,
    POST_TYPE_PASS_FAKE_LEFT = 9,
    POST_TYPE_PASS_FAKE_RIGHT = 10,
    POST_TYPE_CROSS_ENGAGE = 11,
    POST_TYPE_PIVOT_ENGAGE = 12,
    POST_TYPE_HOLD_ENGAGE = 13,
    POST_TYPE_AVOID_SWIPE = 14,
    POST_TYPES = 15,
    POST_ISO_STEP = 0,
    POST_ISO_HOP = 1,
    POST_ISO_FACE_UP = 2,
    POST_ISO_SPIN = 3,
    POST_ISO_PRO_HOP = 4,
    POST_ISO_PRO_HOP_SPIN = 5,
    POST_ISO_FAKE_DRIVE = 6,
    POST_OUTCOME_WIN = 1,
    POST_OUTCOME_LOSE = 2,
    POST_OUTCOME_NEUTRAL = 3,
    POST_PAIRS = 10,  // one an actor slot
    POST_MOVE_KIND_OFFENCE = 0x1E,
    POST_MOVE_KIND_DEFENCE = 0x1F,
    POST_DIRECTOR_EVENT = 200,
};

extern const MOVE_DESCRIPTOR MOVE_POST_UP;
extern const MOVE_DESCRIPTOR MOVE_POST_DEFENSE;
extern const MOVE_DESCRIPTOR MOVE_POST_ISO;
extern const MOVE_DESCRIPTOR MOVE_POST_ISO_DEFENSE;
extern const MOVE_DESCRIPTOR MOVE_POST_SHOT_FAKE;
extern const MOVE_DESCRIPTOR MOVE_POST_SHOT_FAKE_DEFENSE;

// A pending smooth correction of the actor's position.
struct POST_SLIDE {
    float elapsed;
    float duration;
    float progress;  // 0..1
    float offsetX;
    float offsetZ;
};

struct POST_PAIR {
    COURT_ACTOR* partner;
    POST_SLIDE slide;
    float endTime;  // game time the actor's last post move ended
    int32_t side;   // the side of his defender on which the post player stands
};
static_assert(sizeof(POST_PAIR) == 32);

// The post moves' words in the move parameter block.
struct POST_MOVE_PARAMS {
    int32_t type;           // POST_TYPE_*
    int32_t nextType;       // restarted when the clip ends
    int32_t isoKind;        // POST_ISO_*, -1 none
    int32_t pendingAction;  // a control action run after the clip, -1 none
    int32_t pairTurn;       // accumulated turn of the pair, ANGLE16 units
    float typeStartTime;
    int32_t stickPushed;
    int32_t sideSwap;
    int32_t sideValue;
    int32_t dribbleRegain;
    int32_t shotType;       // read by the shooting moves
    int32_t postShotKind;   // read by the shooting moves
    int32_t fakeSide;       // move flag 0x100000 when the shot fake started
};
static_assert(sizeof(POST_MOVE_PARAMS) <= sizeof(uint32_t) * MOVE_PARAM_WORDS);
POST_MOVE_PARAMS* Mvs_GetPostParams(COURT_ACTOR* actor);

int32_t Mvs_TryStartPostUp(COURT_ACTOR* handler, COURT_ACTOR* defender, int32_t skipChecks);
void Mvs_StartPostUp(COURT_ACTOR* postPlayer, COURT_ACTOR* defender);
void Mvs_StartPostupState(COURT_ACTOR* postPlayer, int32_t type, COURT_ACTOR* defender);
int32_t Mvs_HandleOffensePostState(COURT_ACTOR* postPlayer);
void Mvs_InitiatePostIso(COURT_ACTOR* postPlayer, int32_t isoKind, int32_t outcome, int32_t sideValue);
void Mvs_InitiatePostShotFake(COURT_ACTOR* postPlayer, int32_t sideFlag);
int32_t Mvs_ResolveBackdown(COURT_ACTOR* postPlayer, COURT_ACTOR* defender);
int32_t Mvs_ChoosePostOutcome(COURT_ACTOR* postPlayer, int32_t columnFlag, int32_t tableFlag);
float Mvs_GetPostStrength(COURT_ACTOR* actor, int32_t offence);
// The outcome table's weights (win, neutral, lose) at a strength difference; column 0..2, table 0 A, 1 B.
void Mvs_GetPostOutcomeWeights(int32_t table, int32_t column, float difference, int32_t out[3]);
// The isolation table column a defender's post-defence rating draws (computer defenders).
int32_t Mvs_DrawPostColumn(int32_t rating);

void Mvs_PostUpUpdateFunction(COURT_ACTOR* actor);
void Mvs_PostDefenseUpdateFunction(COURT_ACTOR* actor);
void Mvs_PostReactUpdateFunction(COURT_ACTOR* actor);
void Mvs_PostIsoUpdateFunction(COURT_ACTOR* actor);
void Mvs_PostShotFakeUpdateFunction(COURT_ACTOR* actor);
void Mvs_PostAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PostIsoAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PostShotFakeAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PostEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_PostIsoEndFunction(COURT_ACTOR* actor, intptr_t incoming);

int32_t Mvs_IsInPostUp(const COURT_ACTOR* actor);
int32_t Mvs_IsInPostIso(const COURT_ACTOR* actor);
int32_t Mvs_IsInPostShotFake(const COURT_ACTOR* actor);
int32_t Mvs_WasInPostUp(const COURT_ACTOR* actor);
int32_t Mvs_WasInPostDefense(const COURT_ACTOR* actor);
int32_t Mvs_WasInPostShotFake(const COURT_ACTOR* actor);
int32_t Mvs_IsPostUpSettled(COURT_ACTOR* actor);
int32_t Mvs_GetPostUpStage(COURT_ACTOR* actor);
COURT_ACTOR* Mvs_GetPostPartner(COURT_ACTOR* actor);
// After a finish from the post a player who still holds the ball posts up his partner again (1
// when the post-up started).
int32_t PostUp_TryResume(COURT_ACTOR* actor);
// 1 when the post player stands to the right of his defender as seen from the basket he attacks.
int32_t Mvs_IsPostSideRight(COURT_ACTOR* actor);

POST_PAIR* Mvs_GetPostPair(COURT_ACTOR* actor);  // null for an actor without a slot
void Mvs_LinkPostPair(COURT_ACTOR* a, COURT_ACTOR* b);
void Mvs_UnlinkPostPair(COURT_ACTOR* actor);
void Mvs_ClearPostSlide(COURT_ACTOR* actor);
void Mvs_SetPostSlide(COURT_ACTOR* actor, float dx, float dz, float duration);
void Mvs_PostSlideStep(COURT_ACTOR* actor);
void Mvs_InitPostPairs();
// Turns both by the angle; the second orbits the first.
void Mvs_RotatePair(COURT_ACTOR* a, COURT_ACTOR* b, int32_t angle);

void Mvs_RunPendingStrip(COURT_ACTOR* actor);
// Script functions 25, 28 and 62.
int32_t Mvs_ScriptAlignToPartner(COURT_ACTOR* actor, int32_t variant, int32_t, int32_t mode);
int32_t Mvs_ScriptPostDecision(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
int32_t Mvs_ScriptIsPostSideOne(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
// The pair-turn limit (ANGLE16) at a distance to the basket in feet: 60 degrees at 5 ft, 20 from 15.
int32_t Mvs_GetPairTurnLimit(float feet);
