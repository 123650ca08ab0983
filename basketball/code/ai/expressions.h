// Player expressions: every court actor with a face (the players, and the bench, coaches and
// announcers) carries a small state machine that chooses the clips of his face layers — a resting
// face that follows the game situation, blinks and glances, and short reactions when something
// happens to him. The game events, the moves and the look-at machine call its hooks; each hook
// switches the state under the hold rule and starts an entry on his face state, even when the
// hold refuses the switch. Each face's output block is what his model and the replays read.
#pragma once

#include <cstddef>
#include <cstdint>

struct COURT_ACTOR;
struct EXPRESSION_RECORD;
struct FACE_BLOCK;
struct FACE_STATE;
struct LOOK_RECORD;

typedef void (*EXPR_STEP)(COURT_ACTOR* actor, EXPRESSION_RECORD* record);

struct EXPR_STATE {
    EXPR_STEP enter;
    EXPR_STEP update;
    EXPR_STEP leave;
};

enum : int32_t {
    EXPR_STATE_COUNT = 34,
    EXPR_IDLE = 0,
    EXPR_SEATED = 1,
    EXPR_PASS_PAIR = 2,
    EXPR_PASS_WATCH = 3,
    EXPR_SHOT = 4,
    EXPR_BALL_LOOSE = 5,
    EXPR_SCORED = 6,
    EXPR_REACTION_A = 7,
    EXPR_REACTION_B = 8,
    EXPR_WHISTLED = 9,
    EXPR_THIRD = 10,
    EXPR_DRIVE = 11,
    EXPR_DRIVE_FINISH = 12,
    EXPR_DRIVE_END = 13,
    EXPR_AFTER_DRIVE = 14,
    EXPR_SHOT_ATTEMPT = 15,
    EXPR_SHOT_FOLLOW = 16,
    EXPR_SHOT_END = 17,
    EXPR_AFTER_SHOT = 18,
    EXPR_SURPRISE = 19,
    EXPR_HOOK_CLIP = 20,
    EXPR_FEATURED_DRIVE = 21,
    EXPR_PAIR = 22,
    EXPR_CONTACT_A = 23,
    EXPR_PLAY_RESET = 24,
    EXPR_AFTER_RESET = 25,
    EXPR_CONTACT_B = 26,
    EXPR_CONTACT_C = 27,
    EXPR_BODY_CONTACT = 28,
    EXPR_TIP_PAIR = 29,
    EXPR_TIP_ONE = 30,
    EXPR_BASKET = 31,
    EXPR_INJURY = 32,
    EXPR_REACTION_CLIP = 33,
    EXPR_RECORD_COUNT = 86,
};

constexpr float EXPR_HOLD_TIME = 8.0f;
constexpr float EXPR_BLEND = 0.08333f;

struct EXPRESSION_RECORD {
    FACE_STATE* face;
    const EXPR_STATE* state;
    float stateTime;
    float holdUntil;
    int32_t expressive;
    int32_t facing;
    float restTime;
    float scoreTimer;
    float whistleTimer;
    float thirdTimer;
    int32_t toggle;
    int32_t once;
    float nextRestClip;
    float lastSurprise;
    float nextBlink;
    int32_t blinking;
    float nextGlance;
    int32_t glancing;
    int32_t clip;
};
static_assert(sizeof(EXPRESSION_RECORD) == 76, "19 words");
static_assert(offsetof(EXPRESSION_RECORD, holdUntil) == 12);
static_assert(offsetof(EXPRESSION_RECORD, whistleTimer) == 32);
static_assert(offsetof(EXPRESSION_RECORD, clip) == 72);

// The state table's entry of a state number (null outside 0 to 33) and back (-1 for none).
const EXPR_STATE* Expr_GetState(int32_t n);
int32_t Expr_GetStateNumber(const COURT_ACTOR* actor);
EXPRESSION_RECORD* Expr_GetRecord(const COURT_ACTOR* actor);
// The actor's face output block (updated by Expr_UpdateActor, written back by replay playback);
// null for an actor without an expression record.
FACE_BLOCK* Expr_GetFaceBlock(const COURT_ACTOR* actor);

// ---- Lifecycle ----
void Expr_InitAll();
void Expr_Shutdown();
void Expr_UpdateAll(float dt);
void Expr_InitActor(COURT_ACTOR* actor);
void Expr_UpdateActor(COURT_ACTOR* actor, float dt);
// Under the hold rule: false when the hold refused the switch.
bool Expr_SetState(const EXPR_STATE* entry, COURT_ACTOR* actor);
// 0 for the expressive, else 1 to 5 by the period, the clock and the margin.
int32_t Expr_GetSituationClass(const COURT_ACTOR* actor);
int32_t Expr_IsFeatured(const COURT_ACTOR* actor);

// ---- Hooks ----
void Expr_ToIdle(COURT_ACTOR* actor);
// The current state entered again (its time from 0, its enter step), as at the end of its clip.
void Expr_Restart(COURT_ACTOR* actor);
void Expr_ResetAll();
void Expr_OnPostUp(COURT_ACTOR* actor, int32_t role);
void Expr_OnPair(COURT_ACTOR* actor, int32_t toggle, float time);
void Expr_OnPairExit(COURT_ACTOR* actor);
void Expr_OnSurprise(COURT_ACTOR* actor, int32_t strong);
void Expr_OnSurpriseLoop(COURT_ACTOR* actor);
void Expr_OnDefenderAction(COURT_ACTOR* actor);
void Expr_OnCatchStart(COURT_ACTOR* actor);
void Expr_OnMoveReaction(COURT_ACTOR* actor);
void Expr_OnMovePair(COURT_ACTOR* a, COURT_ACTOR* b);
void Expr_OnAnkleBreaker(COURT_ACTOR* actor, int32_t hit);
void Expr_OnDrive(COURT_ACTOR* actor);
void Expr_OnShotAttempt(COURT_ACTOR* actor);
void Expr_OnContactPair(COURT_ACTOR* b, COURT_ACTOR* a);
void Expr_OnContactA(COURT_ACTOR* actor);
void Expr_OnContactB(COURT_ACTOR* actor);
void Expr_OnContactC(COURT_ACTOR* actor);
// A bump's faces: the ball handler takes the body contact, the defender the effort of the push.
void Player_SetBumpFace(COURT_ACTOR* actor, int32_t handler);
void Expr_ScheduleScore(COURT_ACTOR* actor, float delay);
void Expr_ScheduleWhistle(COURT_ACTOR* actor, float delay);
void Expr_ScheduleThird(COURT_ACTOR* actor, float delay);
void Expr_OnReactionA(COURT_ACTOR* actor);
void Expr_OnReactionB(COURT_ACTOR* actor);
void Expr_OnPassWatch(COURT_ACTOR* actor);
void Expr_OnPass(COURT_ACTOR* passer, COURT_ACTOR* target);
void Expr_OnShot(COURT_ACTOR* actor);
void Expr_OnTip(COURT_ACTOR* actor, COURT_ACTOR* other);
void Expr_OnTouch(COURT_ACTOR* actor, int32_t flag);
void Expr_PlayClip(COURT_ACTOR* actor, int32_t clip);
void Expr_OnBasket(COURT_ACTOR* actor);
void Expr_OnInjury(COURT_ACTOR* actor);
// A reaction clip on the actor's face, held 8 s; when it ends the face goes back to the clip it
// showed before (back set) or to its idle face.
void React_Start(COURT_ACTOR* actor, int32_t clip, int32_t back);
