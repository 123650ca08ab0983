/*
 * Answers questions about a player's shot from three sources: the current and previous descriptors
 * of his move state, the user bits of his animation channel 0, and his shot parameters.
 * Descriptors are compared by address, except that one family of moves is recognised by its kind.
 * The small helpers at the top absorb null actors, so many questions simply answer 0 for them. The
 * state kept here is one record of the last release, written by Mvs_NoteShotReleased, read by
 * Mvs_WasShooting and cleared by Mvs_ResetShotTests. A few functions also change the running shot:
 * they cancel it or alter its quality.
 */
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/shottests.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr int32_t kKindPreparedAlleyOop = 0x06;
constexpr float kWasShootingWindow = 2.0f;
constexpr float kDriveRange = 579.12f;  // 19 ft
constexpr float kMovingStick = 0.7f;
constexpr float kStillAfterAnimFlag = 0.29f;
constexpr uint32_t kClipMoving = 0x800u;
// Three bits, 0x80, 0x100 and 0x200; the tests below accept any one of them.
constexpr uint32_t kClipAirOrContact = 0x380u;
constexpr RESPONSE_CURVE kFoulQualityCurve = {50.0f, 75.0f, 99.0f, 0.3f, 0.5f, 0.75f};
constexpr float kBasketZ = 1272.54f;

// One record for the whole game, not one per player: each noted release replaces the one before.
struct SHOT_TESTS_STATE {
    COURT_ACTOR* lastShooter;
    float lastShotTime;
};
// The far negative time makes the age of "no release" huge, so it can't fall inside the 2 s window
// even when the game clock reads 0.
constexpr SHOT_TESTS_STATE kNoRelease = {nullptr, -1.0e30f};
SHOT_TESTS_STATE g_tests = kNoRelease;

const MOVE_DESCRIPTOR* Current(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr ? a->moveState->current : nullptr;
}
const MOVE_DESCRIPTOR* Previous(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr ? a->moveState->previous : nullptr;
}
// With no descriptor the result is -1, which can't equal kind 0x06, so callers need no null check
// of their own.
int32_t KindOf(const MOVE_DESCRIPTOR* d) { return d != nullptr ? static_cast<int32_t>(Move_KindOf(d->kind)) : -1; }

// "Player": kind 1 with an active channel 0.
bool ActivePlayer(const COURT_ACTOR* a)
{
    return a != nullptr && a->kind == ACTOR_KIND_PLAYER && Actor_IsPlayerAnimating(const_cast<COURT_ACTOR*>(a)) != 0;
}
// Reads 0 unless the actor is a player with an active channel, so every flag question built on it
// then answers no.
uint32_t UserBits(const COURT_ACTOR* a)
{
    if (!ActivePlayer(a)) return 0;
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(const_cast<COURT_ACTOR*>(a), 0);
    return c != nullptr ? c->userBits : 0;
}

// Narrower than Mvs_IsShooting: the jump-shot fake, the prepared shot and the kind 0x06 moves are
// left out. It guards reads of the shot parameters, so a new shot move that fills them must be
// added here too.
bool InShotMoveWithParams(const COURT_ACTOR* a)
{
    const MOVE_DESCRIPTOR* d = Current(a);
    return d == &MoveDesc_ShotStart || d == &MoveDesc_ShotContinue || d == &MoveDesc_Jumper;
}

}  // namespace

int32_t Mvs_IsShooting(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = Current(actor);
    if (d == nullptr) return 0;
    return d == &MoveDesc_Jumper || d == &MoveDesc_JumpshotFake || d == &MoveDesc_ShotStart ||
                   d == &MoveDesc_ShotContinue || d == &MoveDesc_PreparedShot || KindOf(d) == kKindPreparedAlleyOop
               ? 1
               : 0;
}

int32_t Mvs_IsHeadLocked(COURT_ACTOR* actor)
{
    // The shot's and the celebration's clips carry the head themselves.
    return actor != nullptr && (Mvs_IsShooting(actor) || Emotion_IsInEmotionMove(actor)) ? 1 : 0;
}

int32_t Mvs_WasShooting(COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = Previous(actor);
    if (d != nullptr && (d == &MoveDesc_Jumper || d == &MoveDesc_JumpshotFake || d == &MoveDesc_ShotStart ||
                         d == &MoveDesc_ShotContinue))
        return 1;
    // Covers a shooter whose previous move is no longer a shot, and the prepared shots, which the
    // list above omits. A release at 100.0 still counts at 101.9 but not at 102.0, and stops
    // counting earlier if another player releases.
    return actor != nullptr && actor == g_tests.lastShooter && Gameplay_GetTime() - g_tests.lastShotTime < kWasShootingWindow
               ? 1
               : 0;
}

int32_t Mvs_IsInDunkMove(COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_ShotContinue ? 1 : 0; }
int32_t Mvs_IsInPreparedShot(COURT_ACTOR* actor) { return KindOf(Current(actor)) == kKindPreparedAlleyOop ? 1 : 0; }
float Mvs_GetLastShotTime() { return g_tests.lastShotTime; }
COURT_ACTOR* Mvs_GetLastShooter() { return g_tests.lastShooter; }

void Mvs_NoteShotReleased(COURT_ACTOR* actor)
{
    g_tests.lastShooter = actor;
    g_tests.lastShotTime = Gameplay_GetTime();
}

void Mvs_ResetShotTests() { g_tests = kNoRelease; }

int32_t Mvs_CancelShot(COURT_ACTOR* actor)
{
    // All three conditions must hold: a shooting move, a held ball, and the scoring flag still
    // set. The flag's removal makes a second call return 0, while the ball's other flags stay as
    // they were.
    if (!Mvs_IsShooting(actor)) return 0;
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr || (ball->flags & BALL_FLAG_SCORING) == 0) return 0;
    ball->flags &= ~BALL_FLAG_SCORING;
    return 1;
}

int32_t Mvs_IsInJumper(const COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_Jumper ? 1 : 0; }
int32_t Mvs_IsInJumpshotFake(const COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_JumpshotFake ? 1 : 0; }

int32_t Mvs_IsPostShot(COURT_ACTOR* actor)
{
    if (actor == nullptr || !InShotMoveWithParams(actor)) return 0;
    const int32_t c = Mvs_GetShotParams(actor)->shotClass;
    return c == SHOT_CLASS_POST_A || c == SHOT_CLASS_POST_B || c == SHOT_CLASS_SCRIPTED ? 1 : 0;
}

int32_t Mvs_IsFakeable(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    if (Current(actor) == &MoveDesc_Jumper && ActivePlayer(actor)) {
        ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
        const float t36 = Mvs_GetClipTokenTime(Anm_GetChannelClip(c), 36);
        // The lowest float stands for a clip without token 36, and such a jumper can be faked
        // throughout. Without this line the time comparison below would answer no for it at every
        // moment.
        if (t36 == -3.4028235e38f) return 1;
        if (Mvs_GetShotParams(actor)->shotClass == SHOT_CLASS_RELEASED_EARLY) return 1;
        // The token's own moment is already too late: with the token at 0.4, a channel time of
        // 0.39 answers 1 and 0.4 answers 0.
        return Anm_GetChannelTime(c) < t36 ? 1 : 0;
    }
    return Current(actor) == &MoveDesc_JumpshotFake ? 1 : 0;
}

int32_t Mvs_GetShotRequest(COURT_ACTOR* actor, int32_t* code)
{
    // On a 0 return the caller's code is left untouched, so it must not be read then.
    if (!InShotMoveWithParams(actor)) return 0;
    if (code != nullptr) *code = Mvs_GetShotParams(actor)->shotRequest;
    return 1;
}

int32_t Mvs_GetShotClass(COURT_ACTOR* actor)
{
    if (!InShotMoveWithParams(actor) && Current(actor) != &MoveDesc_PreparedShot) return 0;
    return Mvs_GetShotParams(actor)->shotClass;
}

int32_t Mvs_IsKind06OrChannelShot(COURT_ACTOR* actor)
{
    // 0x807 joins channel flags 0x1, 0x2, 0x4 and 0x800; any one is enough.
    return KindOf(Current(actor)) == kKindPreparedAlleyOop || (UserBits(actor) & 0x807u) != 0 ? 1 : 0;
}

int32_t Anm_IsChannelFlag1(const COURT_ACTOR* actor) { return (UserBits(actor) & 0x1u) != 0 ? 1 : 0; }
int32_t Anm_IsChannelFlag2(const COURT_ACTOR* actor) { return (UserBits(actor) & 0x2u) != 0 ? 1 : 0; }
int32_t Anm_IsChannelFlag4(const COURT_ACTOR* actor) { return (UserBits(actor) & 0x4u) != 0 ? 1 : 0; }
int32_t Anm_IsChannelFlag8(const COURT_ACTOR* actor) { return (UserBits(actor) & 0x8u) != 0 ? 1 : 0; }
int32_t Anm_IsChannelFlag10(const COURT_ACTOR* actor) { return (UserBits(actor) & 0x10u) != 0 ? 1 : 0; }
int32_t Anm_IsChannelFlag800(const COURT_ACTOR* actor) { return (UserBits(actor) & 0x800u) != 0 ? 1 : 0; }

int32_t Mvs_IsChannelFlag4Or2Held(COURT_ACTOR* actor)
{
    // Either channel flag 0x2 or 0x4 opens the test, then bit 0x4 of the drive flags decides.
    if (actor == nullptr || actor->moveState == nullptr || (UserBits(actor) & 0x6u) == 0) return 0;
    return (Mvs_GetShotParams(actor)->driveFlags & 0x4u) != 0 ? 1 : 0;
}

int32_t Mvs_IsAirborneFinish(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || (UserBits(actor) & 0x6u) == 0) return 0;
    const SHOT_PARAMS* p = Mvs_GetShotParams(actor);
    return p->contactPartner != nullptr || (p->driveFlags & 0x2u) != 0 ? 1 : 0;
}

int32_t Mvs_IsShootingOnTheMove(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    // Checked first, so this channel flag outranks the stick request and the slow-stick test that
    // follow.
    if ((UserBits(actor) & 0x2u) != 0) return 1;
    if (InShotMoveWithParams(actor) && Mvs_GetShotParams(actor)->shotRequest == SHOT_REQUEST_STICK) return 0;
    if (actor->control == nullptr || actor->control->requestedMove == SHOT_REQUEST_STICK ||
        actor->control->desiredSpeed < kMovingStick)
        return 0;
    const ANM_CLIP* clip = nullptr;
    if (ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0)) clip = Anm_GetChannelClip(c);
    // The instance's slot A supplies the clip when the channel has none.
    if (clip == nullptr && actor->instance != nullptr && actor->instance->slotA != nullptr) clip = actor->instance->slotA->clip;
    const uint32_t attributes = clip != nullptr ? clip->attribute : 0u;
    // Returns at once, so neither the locomotion state nor the short standing period below can
    // overturn it.
    if ((attributes & kClipMoving) != 0 && (attributes & kClipAirOrContact) != 0) return 1;
    // A clip with 0x80 but not 0x800 starts as moving. If nothing below changes that, a flag age
    // of 0.2 still answers 0 and 0.3 answers 1.
    bool moving = (attributes & kClipAirOrContact) != 0;
    if (!moving && ActivePlayer(actor)) {
        const ANIM_ROOT_RECORD* r = Anm_GetPlayerChannel(actor, 0)->rootRecord;
        moving = r != nullptr && (r->velocityX != 0.0f || r->velocityZ != 0.0f);
    }
    const MOVE_DESCRIPTOR* previous = Previous(actor);
    // Coming out of locomotion, the player's motion state overrides the clip and root velocity:
    // 22, 45 and 46 force moving, 23 to 26 force standing. Other states keep the result so far.
    if (previous == &MoveDesc_Locomotion || previous == &MoveDesc_OffBallLocomotion) {
        const int32_t mode = PlayerMotion_GetState(actor);
        if (mode == 22 || mode == 45 || mode == 46) moving = true;
        if (mode >= 23 && mode <= 26) moving = false;
    }
    // Just into the air or a contact the shooter still counts as standing.
    if (moving && (attributes & kClipAirOrContact) != 0 && Mvs_GetAnimFlagAge(actor->moveState) < kStillAfterAnimFlag)
        return 0;
    return moving ? 1 : 0;
}

float Mvs_GetDriveRange(const COURT_ACTOR* actor)
{
    const float scaled = kDriveRange * (actor != nullptr ? actor->scale : 1.0f);
    // Scale can only shorten the range: 0.9 gives about 521.2 cm, while 1.1 still gives 579.12.
    return scaled < kDriveRange ? scaled : kDriveRange;
}

int32_t Mvs_CountDefendersCloserToBasket(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr || actor->team->opponent == nullptr) return 0;
    VECTOR4 basket, p;
    Actor_GetTargetBasketPosition(&basket, actor);
    Actor_GetPosition(actor, &p);
    // Squared floor distances are enough for a comparison, and height is ignored.
    const float own = (basket.x - p.x) * (basket.x - p.x) + (basket.z - p.z) * (basket.z - p.z);
    int32_t count = 0, guard = 0;
    // The guard ends the walk after 16 actors even if the list never reaches null.
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
        VECTOR4 q;
        Actor_GetPosition(o, &q);
        const float d = (basket.x - q.x) * (basket.x - q.x) + (basket.z - q.z) * (basket.z - q.z);
        // A defender at exactly the same distance is not counted.
        if (d < own) ++count;
    }
    return count;
}

void Mvs_ApplyFoulQuality(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    const float rating = record != nullptr ? static_cast<float>(AI_GetRating32(record)) : 50.0f;
    // Multiplies the stored quality, so repeated calls compound: with a response of 0.5, a quality
    // of 0.8 becomes 0.4, then 0.2. Call it once per foul.
    Mvs_GetShotParams(actor)->quality *= AI_EvalCurve(&kFoulQualityCurve, rating);
}

int32_t Mvs_IsPassRequestCode(int32_t code) { return (code >= 1 && code <= 16) || code == 84 || code == 87 ? 1 : 0; }


namespace {
// Adds the prepared shot to the moves whose parameters may be read. Quality and progress use this
// wider test; the shot request and the post shot question do not.
bool HoldsShotParams(COURT_ACTOR* actor) { return InShotMoveWithParams(actor) || Current(actor) == &MoveDesc_PreparedShot; }
}  // namespace

float Mvs_GetShotQuality(COURT_ACTOR* actor) { return HoldsShotParams(actor) ? Mvs_GetShotParams(actor)->quality : 1.0f; }

void Mvs_SetShotQuality(COURT_ACTOR* actor, float quality)
{
    if (HoldsShotParams(actor)) Mvs_GetShotParams(actor)->quality = quality;
}

int32_t Mvs_GetShotProgress(COURT_ACTOR* actor, float* progress)
{
    *progress = 0.0f;
    if (!HoldsShotParams(actor) || actor->instance == nullptr || actor->instance->slotA == nullptr) return 0;
    const ANM_CLIP* clip = actor->instance->slotA->clip;
    // Written as a negated comparison so that a NaN duration is rejected along with zero and
    // negative ones, before the division.
    if (clip == nullptr || !(clip->duration > 0.0f)) return 0;
    // A time of 0.6 in a 1.5 long clip gives 0.4, and a time past the end gives 1. A non-finite
    // time gives progress 0 but still returns 1, since a clip is there.
    const float t = actor->instance->slotA->time;
    *progress = std::isfinite(t) ? Math_ClampFloat(t / clip->duration, 0.0f, 1.0f) : 0.0f;
    return 1;
}

int32_t Mvs_FreeThrowAllowsPause() { return Mvs_IsShotUnderWay() ? 0 : 1; }

int32_t Mvs_IsPassRiskMove(COURT_ACTOR* actor) { return Mvs_IsShooting(actor); }

int32_t Mvs_IsShotUnderWay()
{
    // The ball is asked first because a shot in flight outlasts the shooter's move. The walk over
    // the players then covers the time before release, and counts a jump-shot fake as well.
    if (Ball_IsShotInFlight()) return 1;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (Mvs_IsShooting(a)) return 1;
    return 0;
}
