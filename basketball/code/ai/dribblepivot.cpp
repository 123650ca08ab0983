/*
 * Handles the ball handler while he stands or pivots, and the defender who mirrors him at an
 * inbound. Requested pivots become motion modes. The stand chooser first advances the running
 * clip, then turns ball hand, defender and body angle into a key, bridges from the slot's last key
 * through a transition table, and starts the clip itself. That last key is kept between frames and
 * must be reset with the rest of the play state. When the stick or an action takes over, the
 * chooser hands the frame to the dribble model.
 */
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/paduser.h"

#include <array>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/teamsituation.h"

using namespace dribble;

namespace {

constexpr float kLeastPivotDistSq = 23225.76f;  // 5 ft squared
constexpr float kStandHandOver = 1.0f / 12.0f;  // s of stick before the stand dribble hands over
constexpr float kStandOpponentFeet = 8.0f;
constexpr float kOctantProbeFeet = 7.0f;  // the transition table's parameter
constexpr float kFaceUpSettle = 1.0f / 15.0f;
constexpr float kFaceUpDegrees = 35.0f;
constexpr float kPostDegrees = 70.0f;
constexpr float kReverseDegrees = 110.0f;
constexpr int32_t kPostUpRating = 73;
constexpr float kPostUpFeet = 18.0f;
constexpr float kPostUpMargin = 30.48f;
constexpr int32_t kFacingBasket = 18205;  // 100 degrees as the stand chooser measures it
constexpr float kMirrorBlend = 0.2f;
constexpr float kMirrorLeaveSpeed = 0.9f;
// Keys run from 0 to 34, the highest one in the transitions; 0 is left to mean none.
constexpr int32_t kStandKeys = 35;

// The stand transition table's non-zero entries: {from key, requested key, key played}.
struct TRANSITION {
    int32_t from, requested, played;
};
// Some changes of key go through a bridge clip. Going from key 1 to 29 plays 25 first; 25 to 29
// has no entry, so the next choice plays 29 itself.
constexpr TRANSITION kTransitions[] = {
    {1, 29, 25}, {1, 30, 33}, {2, 29, 34}, {2, 30, 26}, {25, 1, 27}, {25, 30, 33},
    {26, 2, 28}, {26, 29, 34}, {29, 1, 27}, {29, 30, 31}, {30, 2, 28}, {30, 29, 32},
};

constexpr std::array<std::array<int8_t, kStandKeys>, kStandKeys> BuildTransitions()
{
    std::array<std::array<int8_t, kStandKeys>, kStandKeys> t{};
    for (const TRANSITION& e : kTransitions) t[e.from][e.requested] = static_cast<int8_t>(e.played);
    return t;
}
constexpr auto kTransitionTable = BuildTransitions();

struct PIVOT_MODULE {
    int32_t lastStandKey[10];
};
PIVOT_MODULE g_pivot;

int32_t* LastKeyOf(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? &g_pivot.lastStandKey[slot] : nullptr;
}

bool SideControlMode2(const COURT_ACTOR* actor)
{
    return actor->team != nullptr && actor->team->control != nullptr && actor->team->control->mode == 2;
}

COURT_ACTOR* Opponent(COURT_ACTOR* actor, uint32_t sectors, float feet, int32_t reference)
{
    return PlayerMotion_FindOpponentInSector(actor, sectors, feet, reference);
}

void PlayStand(COURT_ACTOR* actor, DRIBBLE_MOVE_REQUEST* q)
{
    Anm_StopPlayerChannels(actor);
    Anm_PlayActorAnim(actor, q->clip, q->startTime, 0.0f, q->speed, q->playHeading, 1, 0);
    if (q->handMode == 0) {
        if (BALL_HAND_STATE* h = PlayerMotionDribble_GetBallHand(actor)) h->active = 0;
        return;
    }
    int32_t hand = q->handMode;
    if (hand == 3) {
        // By geometry: hand 2 when the line from hand 1's bone to hand 2's runs with the velocity.
        hand = 1;
        // Without bones or motion, or when he is at rest, hand 1 stays. A line of (20, 0, 0) with
        // a velocity of (100, 0, 0) gives a dot of 2000 and picks hand 2.
        if (actor->jointMatrices != nullptr && actor->motion != nullptr) {
            const MATRIX4& a = actor->jointMatrices[4];
            const MATRIX4& b = actor->jointMatrices[8];
            const VECTOR4& v = actor->motion->current.velocity;
            const float dot = (b.m[3][0] - a.m[3][0]) * v.x + (b.m[3][1] - a.m[3][1]) * v.y + (b.m[3][2] - a.m[3][2]) * v.z;
            if (dot > 0.0f) hand = 2;
        }
    }
    // The forced flags overrule both the row and the geometry; hand 1 is tested last and wins if
    // both are set.
    if (HasMoveFlag(actor, kHand2Forced)) hand = 2;
    if (HasMoveFlag(actor, kHand1Forced)) hand = 1;
    PlayerMotionDribble_SetBallHand(hand, actor);
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_DribbleMirror = {0x01000000u, nullptr, PlayerMotionDribble_UpdateMirror, Mvs_DefaultAnimOver,
                                                Mvs_DefaultEndMove};

// Maps the control's move code to a pivot mode and returns 1 when it started one. The flag is
// cleared before the first exit, so a caller reads 0 unless code 68 or 69 set it. Within 5 ft of
// the basket, or with the no-pivot flag, nothing starts.
int32_t Mvs_HandlePivotMode(COURT_ACTOR* actor, int32_t* outFlag)
{
    if (outFlag != nullptr) *outFlag = 0;
    if (actor == nullptr || actor->moveState == nullptr || actor->control == nullptr) return 0;
    if (HasMoveFlag(actor, kNoPivot) || Actor_GetDistSqToTargetBasket(actor) < kLeastPivotDistSq) return 0;
    switch (actor->control->requestedMove) {
    case 65:
        if (actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_ANCHORED;
        PlayerMotion_SetState(actor, DRIBBLE_MODE_PIVOT_FAKE, 1);
        EVT_PivotStart(actor);
        Mvs_StartDefenderBite(actor, 2);
        break;
    case 66:
        PlayerMotion_SetState(actor, DRIBBLE_MODE_PIVOT_JAB, 1);
        EVT_PivotHandling(actor);
        break;
    case 68:
    case 69: {
        PlayerMotion_SetState(actor, DRIBBLE_MODE_PIVOT_SWING, 1);
        if (outFlag != nullptr) *outFlag = 1;
        EVT_PivotStep(actor);
        const uint32_t front = (1u << 1) | (1u << 2) | (1u << 3);
        Mvs_StartDefenderBite(actor, PlayerMotion_IsStickInSector(actor, static_cast<int32_t>(front), 0, 0) ? 0 : 1);
        // The swing returns from here with its own condition, a live dribble; codes 65 and 66 go
        // on to the test for an ended dribble below.
        if (HasMoveFlag(actor, kDribbleLive)) Mvs_AllowRedribble(actor);
        return 1;
    }
    default: return 0;
    }
    if (Mvs_HasEndedDribble(actor->moveState)) Mvs_AllowRedribble(actor);
    return 1;
}

// The pad answers directly when a controller is assigned and the control's flags are 0. Otherwise
// both the pivot and the turbo state bits must be set early in a dribble sequence.
int32_t PlayerMotionDribble_IsPivotHeld(COURT_ACTOR* actor)
{
    const CONTROL_RECORD* c = actor != nullptr ? actor->control : nullptr;
    if (c == nullptr) return 0;
    if (c->controllerIndex != -1 && c->flags == 0) return Pad_IsModifierInput(c->controllerIndex) ? 1 : 0;
    return Bhv_IsDribbleSequenceEarly(actor) && (c->stateBits & kPivotBit) != 0 && (c->stateBits & kTurboBit) != 0 ? 1 : 0;
}

// Returns the new mode in the high half with 1 in the low half, so mode 12 would come back as
// 0xC0001; 0 means no change. No mode is chosen in the first fifteenth of a second of the current
// one.
int32_t PlayerMotionDribble_CheckFaceUp(COURT_ACTOR* actor, PLAYER_MOTION_STATE* r)
{
    DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    if (c == nullptr || r == nullptr || Bhv_IsTakingBallBack(actor)) return 0;
    const uint32_t bits = ControlFlags(actor);
    int32_t option = 0;
    if (c->cpuOnOffence) {
        if ((bits & kSprintBit) != 0) option = SideControlMode2(actor) || !c->inFrontCourt ? 1 : (Bhv_IsIsolating(actor) ? 1 : 0);
    } else if ((bits & kTurboBit) != 0) {
        option = SideControlMode2(actor) || !c->inFrontCourt ? 1 : 0;
    }
    if (r->stateTime < kFaceUpSettle) return 0;
    const int32_t f = Signed16(c->facing - c->basketAngle);
    const int32_t s = Signed16(AngleInUse(r) - c->basketAngle);
    const bool onlyB = c->handB && !c->handA;
    const bool onlyA = c->handA && !c->handB;
    const int32_t face = Degrees(kFaceUpDegrees);
    int32_t mode = 0;
    const int32_t off = Abs16(AngleInUse(r) - c->facing);
    // The order decides: a stick 120 degrees off the facing passes both the 110 and the 70 degree
    // test, so the reverse is tried before the post turn. With the basket at 0, the ball in hand B
    // alone and a facing of 40 degrees, the first test takes it whatever the stick does.
    if ((onlyB && f > face) || (onlyA && f < -face))
        mode = DRIBBLE_MODE_FLICK + option;
    else if ((r->state == DRIBBLE_MODE_DECIDE || r->state == DRIBBLE_MODE_SPRINT) && off >= Degrees(kReverseDegrees))
        mode = DRIBBLE_MODE_REVERSE;
    else if (off >= Degrees(kPostDegrees) && ((onlyA && s < 0) || (onlyB && s > 0)))
        mode = DRIBBLE_MODE_POST_TURN;
    if (mode == 0) return 0;
    PlayerMotion_SetState(actor, mode, 1);
    return (mode << 16) | 1;
}

// Keys outside the table and pairs without an entry come back as requested, so callers need no
// check of their own.
int32_t PlayerMotionDribble_StandTransition(int32_t lastKey, int32_t requested)
{
    if (lastKey < 0 || lastKey >= kStandKeys || requested < 0 || requested >= kStandKeys) return requested;
    const int32_t played = kTransitionTable[lastKey][requested];
    return played != 0 ? played : requested;
}

// Returns 1 while the stand dribble keeps the frame, also when state is missing, and 0 after
// handing the frame to the dribble model. The run step comes before the key choice because a
// finished clip forces a new start.
int32_t PlayerMotionDribble_ChooseStandDribble(COURT_ACTOR* actor, int32_t first)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    int32_t* last = LastKeyOf(actor);
    if (r == nullptr || c == nullptr || q == nullptr || last == nullptr || actor->moveState == nullptr) return 1;
    // 1. A stick held long enough hands the dribble back to the decide mode.
    if (r->driveOnTime >= kStandHandOver && c->hotspot == 0 && !HasMoveFlag(actor, kPickedUp)) {
        PlayerMotion_SetState(actor, DRIBBLE_MODE_DECIDE, 1);
        *last = 0;
        // The request is emptied before the model update, so the update finds no running stand
        // clip and can play a gait in this same frame.
        q->pending = q->running = 0;
        PlayerMotionDribble_UpdateDribbleModel(actor);
        return 0;
    }
    // 2-3. The key his situation asks for.
    const bool finished = PlayerMotionDribble_RunDribbleMove(actor) != 0;
    const bool restart = finished || r->stateTime == 0.0f;
    COURT_ACTOR* near = Opponent(actor, 0xFFu, kStandOpponentFeet, 9);
    bool inboundStance = false;
    int32_t key;
    if (GameType_Is7Sub4Or5()) {
        key = c->handB ? 23 : 24;
    } else if (HasMoveFlag(actor, kDribbleLive)) {
        key = c->handB ? 1 : 2;
        if (near != nullptr) {
            const int32_t o = PlayerMotion_GetOpponentOctant(actor, near, 0, kOctantProbeFeet);
            // With octant 0 or no last key, the ball hand picks between 29 and 30. Otherwise the
            // defender's octant does: above 4 gives 30, 1 to 3 give 29, and 4 keeps the key of the
            // hand. From key 1 with him in octant 6, key 30 is asked for and the transition table
            // plays 33.
            if (o != 0 && *last != 0) {
                if (o > 4) key = 30;
                else if (o >= 1 && o <= 3) key = 29;
            } else {
                key = c->handB ? 29 : 30;
            }
        }
    } else {
        // Keys 14 to 18 settle into 18 and others into 19, so the stance he comes from carries on
        // while he faces the basket.
        const int32_t base = *last >= 14 && *last <= 18 ? 18 : 19;
        if (r->state == DRIBBLE_MODE_HOLD_STOPPED && Game_GetPhase() == PHASE_DEAD_BALL && actor == Ctrl_GetInbounder()) {
            near = Opponent(actor, 0xFFu, kStandOpponentFeet, 0);
            inboundStance = true;
            const int32_t side = Inbound_GetPressureLevel();
            key = side == 0 ? 20 : (side == 1 ? 21 : 22);
        } else if (std::abs(c->bodyToBasket) < kFacingBasket) {
            key = base;
            if (near != nullptr && PlayerMotion_GetOpponentOctant(actor, near, 0, kOctantProbeFeet) != 4) key = 18;
        } else if (c->bodyToBasket < 0) {
            key = HasMoveFlag(actor, kHand1Forced) ? 17 : 14;
        } else {
            key = HasMoveFlag(actor, kHand1Forced) ? 15 : 16;
        }
    }
    // 4-5. The transition clip between the last key and this one, started when it changes.
    const int32_t play = PlayerMotionDribble_StandTransition(*last, key);
    const bool changed = play != *last;
    // A clip may be replaced before its end if its row lacks the keep-running flag. A finished
    // clip or a new mode starts one even if the key is the same, so the stand does not run out.
    const bool idle = (!q->pending && !q->running) || finished || (q->flags & DRIBBLE_ROW_KEEP_RUNNING) == 0;
    if ((idle && changed) || restart || first) {
        // A row without a clip starts nothing: the request is left empty.
        if (!PlayerMotionDribble_ChooseTableMove(DRIBBLE_SELECTOR_STAND, actor, play)) PlayerMotionDribble_ResetRequest(q);
        // The stand starts its own clip, so the request goes straight to running and the model
        // update will not play it again. The early-end flag makes the run step skip the release
        // and window cancels. The last key is stored inside this branch, so a row without a clip
        // does not count as played.
        if (q->pending) {
            q->flags |= DRIBBLE_ROW_MAY_END_EARLY;
            q->elapsed = 0.0f;
            *last = play;
            q->pending = 0;
            q->running = 1;
            // The play heading is relative to the body: an inbound angle of 90 degrees with a
            // facing of 60 gives 30. It must be set before PlayStand, which passes it on.
            if (inboundStance) q->playHeading = Signed16(Inbound_GetFacingAngle() - Anm_GetActorFacing(actor));
            PlayStand(actor, q);
        }
    }
    // 6. The inbounder's defender mirrors him.
    if (inboundStance && near != nullptr) PlayerMotionDribble_StartMirror(actor, q->variantGroup, near);
    // 7.
    r->standDribble = 1;
    if (r->state == DRIBBLE_MODE_RELEASED && PlayerMotionDribble_HasMoveActionCode(actor)) {
        q->running = 0;
        PlayerMotionDribble_UpdateDribbleModel(actor);
        return 0;
    }
    return 1;
}

// A test that fails ends the search with null. A missing record counts as rating 0 and so passes
// the limit of 73.
COURT_ACTOR* PlayerMotionDribble_FindPostUpDefender(COURT_ACTOR* actor, float distToBasket)
{
    if (actor == nullptr || actor->control == nullptr || !Contact_HasRecentPlayerContact(actor, 7)) return nullptr;
    COURT_ACTOR* d = Contact_FindMostContactedPlayer(actor);
    if (d == nullptr || d->team == nullptr || d->team != Game_GetState()->defence) return nullptr;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    const int32_t rating = record != nullptr ? AI_GetRating06(record) : 0;
    if (rating >= kPostUpRating || !(distToBasket < kPostUpFeet * kFeet)) return nullptr;
    const ANGLE16 basket = Actor_GetAngleToPlayBasket(actor);
    if (Mvs_GetRelativeQuadrant(basket, static_cast<ANGLE16>(actor->control->desiredHeading)) != 2) return nullptr;
    // The defender must be more than 1 ft nearer the basket: with the handler at 400 cm, below
    // 369.52 cm.
    if (!(Actor_GetDistToPlayBasket(d) < distToBasket - kPostUpMargin)) return nullptr;
    return d;
}

int32_t PlayerMotionDribble_GetDriveRequest(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    if ((ControlFlags(actor) & kDriveBit) != 0) return 1;
    return actor->team != nullptr && TeamAI_IsDefending(actor->team) ? TeamAI_GetDriveRequest(actor) : 0;
}

// The range test relies on the drive modes being numbered in one run; a mode inserted between its
// two ends would count as post entry too.
int32_t PlayerMotionDribble_IsPostEntryMode(int32_t mode)
{
    return (mode >= DRIBBLE_MODE_DRIVE_BALL_SIDE && mode <= DRIBBLE_MODE_DRIVE_AWAY) || mode == DRIBBLE_MODE_HOLD ||
                   mode == DRIBBLE_MODE_HOLD_FACE_AWAY || mode == DRIBBLE_MODE_PIVOT_JAB || mode == DRIBBLE_MODE_RELEASED
               ? 1
               : 0;
}

int32_t PlayerMotionDribble_GetLastStandKey(COURT_ACTOR* actor)
{
    const int32_t* k = LastKeyOf(actor);
    return k != nullptr ? *k : 0;
}

void PlayerMotionDribble_ResetStandKeys() { std::memset(&g_pivot, 0, sizeof g_pivot); }

void PlayerMotionDribble_StartMirror(COURT_ACTOR* ballHandler, const ANM_CLIP_SET* group, COURT_ACTOR* defender)
{
    if (ballHandler == nullptr || group == nullptr || defender == nullptr || defender->moveState == nullptr) return;
    if (defender->moveState->current == &MoveDesc_DribbleMirror || Actor_IsMoveLocked(defender)) return;
    if (defender->instance == nullptr || (defender->instance->clipAttribute & 0x10u) == 0) return;
    if (defender->control != nullptr && defender->control->desiredSpeed > kStickOn) return;
    for (COURT_ACTOR* m = ballHandler->team != nullptr ? ballHandler->team->onCourt : nullptr; m != nullptr;
         m = Actor_NextSameSide(m))
        if (m->moveState != nullptr && m->moveState->current == &MoveDesc_DribbleMirror) return;
    // Clip 1 of the set is the defender's half, so a set with fewer than two clips starts nothing.
    const ANM_CLIP* clip = group->count > 1 ? Anm_ClipSetClip(group, 1) : nullptr;
    if (clip == nullptr) return;
    VECTOR4 at{};
    Actor_GetPosition(ballHandler, &at);
    int32_t heading = 0, base = 0;
    Anm_GetPairedClipPlacement(group, Anm_GetActorFacing(ballHandler), PlayingTime(ballHandler), &at, 1, ballHandler->scale,
                               nullptr, &heading, &base);
    const ANM_CLIP_SLOT* slot = PlayingSlot(ballHandler);
    Mvs_StartMove(defender, &MoveDesc_DribbleMirror);
    // Starting at the ball handler's clip time and rate keeps the two clips in step. The base
    // heading is made relative to the defender: 180 degrees with him facing 170 gives a turn of
    // 10.
    Anm_PlayActorAnim(defender, clip, PlayingTime(ballHandler), kMirrorBlend, slot != nullptr ? slot->rate : 1.0f,
                      Signed16(base - Anm_GetActorFacing(defender)), 1, 0);
}

// The mirror lasts while the ball is dead and his speed fraction is at most 0.9. After that the
// lock bit is dropped and the stand move takes over.
void PlayerMotionDribble_UpdateMirror(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    if (Game_GetPhase() == PHASE_DEAD_BALL && !(actor->moveState->steering.speedFraction > kMirrorLeaveSpeed)) return;
    actor->moveState->lock &= ~static_cast<uint32_t>(MOVE_LOCK_LOCKED);
    Mvs_StartMove(actor, &MoveDesc_Stand);
}
