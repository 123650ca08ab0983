/*
 * Runs a defender's attempt to contest a shot, as a behaviour on his stack. Bhv_StartContestShot
 * draws two things once, whether he falls for a fake and how long after the release he jumps, and
 * keeps them in the frame. Bhv_ContestShotUpdate then moves him to a guarding spot on each update
 * until the jump is due and asks for a block through the action watch. Once the watch has seen the
 * block begin, it holds the behaviour until the move is over and then pops it.
 */
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/contest.h"

#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/shottests.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr uint32_t kKindBlock = 0x09;
constexpr uint32_t kKindPrepared = 0x06;
constexpr int32_t kPhaseShotReview = 15;
constexpr uint32_t kButtonsRequest = 0x6;

constexpr CURVE_KEY kFakeNear[] = {{35.0f, 0.9f}, {50.0f, 0.65f}, {75.0f, 0.4f}, {99.0f, 0.25f}};
constexpr CURVE_KEY kFakeFar[] = {{35.0f, 1.0f}, {50.0f, 1.0f}, {75.0f, 0.75f}, {99.0f, 0.2f}};
// Scales the chance of biting on a fake away from the basket; index 4 makes it zero.
constexpr float kContestIndex[5] = {1.0f, 0.5f, 0.25f, 0.05f, 0.0f};
constexpr CURVE_KEY kWindowQuickLow[] = {{50.0f, -0.05f}, {75.0f, -0.1f}, {99.0f, -0.15f}};
constexpr CURVE_KEY kWindowQuickHigh[] = {{50.0f, 0.1f}, {75.0f, 0.05f}, {99.0f, 0.0f}};
constexpr CURVE_KEY kWindowLow[] = {{50.0f, -0.35f}, {75.0f, -0.2f}, {99.0f, -0.05f}};
constexpr CURVE_KEY kWindowHigh[] = {{50.0f, 0.35f}, {75.0f, 0.2f}, {99.0f, 0.05f}};
constexpr CURVE_KEY kJumpAngleLow[] = {{8192.0f, 1.0f}, {16384.0f, 0.8f}, {24576.0f, 0.6f}};
constexpr CURVE_KEY kJumpAngleTop[] = {{8192.0f, 1.0f}, {10923.0f, 0.9f}, {16384.0f, 0.8f}, {21845.0f, 0.7f}};
constexpr CURVE_KEY kJumpShotDistance[] = {{152.4f, 1.0f}, {304.8f, 0.8f}, {457.2f, 0.1f}, {914.4f, 0.0f}};

template <int32_t N> float Eval(const CURVE_KEY (&keys)[N], float x) { return Math_InterpolateKeys(keys, N, x); }

// A clamped linear map of x0..x1 onto y0..y1.
float Ramp(float x, float x0, float x1, float y0, float y1)
{
    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
    return y0 + (y1 - y0) * t;
}

bool Prepared(const COURT_ACTOR* shooter) { return Move_ActorKind(shooter) == kKindPrepared; }

float Rating(const COURT_ACTOR* a, int32_t slot) { return static_cast<float>(Def_GetRating(a, slot)); }

// Lays the contest's own record over the behaviour frame's raw words, so CONTEST_FRAME must fit in
// them.
CONTEST_FRAME* Frame(int32_t* data) { return reinterpret_cast<CONTEST_FRAME*>(data); }

float Draw() { return Rand_GlobalNextFloat(); }

// Seconds since the shooter let the ball go; -1 when no release is known.
float TimeSinceRelease(COURT_ACTOR* shooter)
{
    if (shooter->moveState != nullptr && Mvs_GetRecentMark(shooter->moveState) != 0)
        return Gameplay_GetTime() - Mvs_GetRecentMarkTime(shooter->moveState);
    if (Mvs_GetLastShooter() == shooter) return Gameplay_GetTime() - Mvs_GetLastShotTime();
    return -1.0f;
}

// A fake counts as before release whoever has the ball; a jumper does so only while the shooter
// still holds it.
bool BeforeRelease(COURT_ACTOR* shooter)
{
    if (Mvs_IsInJumpshotFake(shooter)) return true;
    return Mvs_IsInJumper(shooter) && Ball_GetHolderPlayer() == shooter;
}

}  // namespace

const BHV_STATE ContestShot = {Bhv_ContestShotUpdate, Bhv_DefenceExit, BHV_FLAG_DEFENDER_JOB, &ContestShot};

int32_t Mvs_IsBlockKind(const MOVE_STATE* moveState)
{
    return moveState != nullptr && moveState->current != nullptr && Move_KindOf(moveState->current->kind) == kKindBlock ? 1 : 0;
}

void Bhv_InitActionWatch(ACTION_WATCH* watch, ACTION_WATCH_TEST test, int32_t code)
{
    if (watch == nullptr) return;
    *watch = ACTION_WATCH{};
    watch->test = test;
    watch->actionCode = code;
}

// Returns 1 when the caller should stop and hand back result: 0 while the action runs, pop and
// rerun once it has run and stopped. Before it begins the return is 0 and result is left
// untouched.
int32_t Bhv_WatchAction(COURT_ACTOR* defender, ACTION_WATCH* watch, int32_t* result)
{
    if (defender == nullptr || watch == nullptr || watch->test == nullptr) return 0;
    watch->lastResult = watch->test(defender->moveState);
    if (watch->lastResult != 0) {
        watch->started = 1;
        if (result != nullptr) *result = 0;
        return 1;
    }
    if (watch->started != 0) {
        if (result != nullptr) *result = BHV_RESULT_POP | BHV_RESULT_RERUN;
        return 1;
    }
    return 0;
}

// The move request is repeated until the watch sees the action start. The two button bits are
// rewritten on every call, so passing 0 clears them, and the other state bits are kept.
void Bhv_RequestAction(COURT_ACTOR* defender, ACTION_WATCH* watch, uint32_t buttons)
{
    CONTROL_RECORD* c = Bhv_GetControl(defender);
    if (c == nullptr || watch == nullptr) return;
    if (watch->started == 0) {
        c->requestedMove = watch->actionCode;
        if (c->notify != nullptr) c->notify(defender, watch->actionCode);
    }
    c->stateBits = (c->stateBits & ~kButtonsRequest) | (buttons & kButtonsRequest);
}

int32_t Def_DrawBitesOnFake(COURT_ACTOR* shooter, COURT_ACTOR* defender, int32_t contestIndex)
{
    if (shooter == nullptr || defender == nullptr) return 0;
    const float a = Actor_GetDistanceToOffenseBasket(shooter);
    const float r10 = Rating(defender, 10), r11 = Rating(defender, 11);
    // Blends two ratings by the shooter's distance: slot 11 alone up to 243.84 cm, slot 10 alone
    // from 548.64. Halfway, at 396.24, ratings of 80 and 60 in slots 10 and 11 give 70.
    const float g = r11 + (r10 - r11) * (std::clamp(a, 243.84f, 548.64f) - 243.84f) / 304.8f;
    float p;
    if (a < 259.08f) {
        p = Eval(kFakeNear, g);
    } else {
        // Further out the factors multiply, so any zero rules the bite out: contest index 4, or a
        // shooter 975.36 cm or more from the basket.
        const int32_t i = std::clamp(contestIndex, 0, 4);
        p = Eval(kFakeFar, g) * Ramp(Actor_GetDistToActor(defender, shooter), 182.88f, 365.76f, 0.33f, 0.75f) * kContestIndex[i] *
            Ramp(a, 822.96f, 975.36f, 1.0f, 0.0f);
        if (a > 662.94f) {
            PLAYER_GAME_RECORD* g3 = Actor_GetGamePlayer(shooter);
            // A shooter without a game record counts as 50, which the ramp from 58 turns into no
            // chance at all.
            const float three = g3 != nullptr ? static_cast<float>(AI_GetRatingShotThree(g3)) : 50.0f;
            p *= Ramp(three, 58.0f, 75.0f, 0.0f, 1.0f);
        }
    }
    return Draw() < p ? 1 : 0;
}

// Gives the range of seconds around the release in which the jump may fall. Better ratings narrow
// it, from 0.35 either side at 50 to 0.05 at 99; the quick tables narrow it less but shift it
// earlier.
void Def_JumpWindow(COURT_ACTOR* defender, COURT_ACTOR* shooter, float* low, float* high)
{
    const float d = std::clamp(Actor_GetDistanceToOffenseBasket(shooter), 182.88f, 426.72f);
    const float r10 = Rating(defender, 10), r11 = Rating(defender, 11);
    const float g = r11 + (d - 182.88f) * (r10 - r11) / 243.84f;
    const bool quick = Anm_IsChannelFlag2(shooter) != 0 || Anm_IsChannelFlag4(shooter) != 0 || Prepared(shooter);
    *low = quick ? Eval(kWindowQuickLow, g) : Eval(kWindowLow, g);
    *high = quick ? Eval(kWindowQuickHigh, g) : Eval(kWindowHigh, g);
}

// A prepared shot gets the button without a draw or a distance test. Otherwise the chance applies
// per call, and the update calls again until the block starts. At a quarter turn off line, rating
// 75 and 304.8 cm from the basket it is 0.8 * 0.8 = 0.64; for an airborne shooter and a help value
// of 0, it is 0.55 * 0.8 = 0.44.
int32_t Def_BlockJumpDecision(COURT_ACTOR* defender, COURT_ACTOR* shooter, int32_t airborne, int32_t prepared)
{
    if (prepared != 0) return BLOCK_JUMP_BUTTON;
    if (defender == nullptr || shooter == nullptr) return 0;
    const float d = Actor_GetDistToActor(defender, shooter);
    if (d * d > CONTEST_JUMP_REACH * CONTEST_JUMP_REACH) return 0;
    // The three-knot response over rating 11: each knot's output is a curve of the off-line angle.
    const float angle = static_cast<float>(std::abs(Actor_GetOffLineAngle(defender, shooter)));
    const float low = Eval(kJumpAngleLow, angle), top = Eval(kJumpAngleTop, angle);
    const float r = Rating(defender, 11);
    float g = r <= 75.0f ? low : Ramp(r, 75.0f, 99.0f, low, top);
    if (airborne != 0) g += Ramp(Team_GetHelpValue(defender->team), 0.0f, 1.0f, -0.25f, 0.25f);
    const float h = Eval(kJumpShotDistance, Actor_GetDistanceToOffenseBasket(shooter));
    return Draw() < std::min(g * h, 1.0f) ? BLOCK_JUMP_BUTTON : 0;
}

CONTEST_FRAME* Bhv_StartContestShot(COURT_ACTOR* defender, COURT_ACTOR* shooter, int32_t contestIndex)
{
    if (defender == nullptr || shooter == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    if (Ball_GetHolderPlayer() != shooter && !Prepared(shooter)) return nullptr;
    if (Bhv_IsTakingCharge(defender) != 0) return nullptr;
    // A contest already on the stack is reused rather than stacked twice, but its watch and draws
    // start afresh.
    BHV_FRAME* frame = Bhv_Find(Bhv_GetStack(defender), &ContestShot);
    if (frame == nullptr) frame = Bhv_Push(defender, &ContestShot);
    CONTEST_FRAME* f = Frame(frame->data);
    Bhv_ResetDistance(&f->distance);
    Bhv_InitActionWatch(&f->watch, Mvs_IsBlockKind, ACTION_BLOCK);
    f->shooter = shooter;
    f->bitesOnFake = Def_DrawBitesOnFake(shooter, defender, contestIndex);
    f->firstFrame = 1;
    float low = 0.0f, high = 0.0f;
    Def_JumpWindow(defender, shooter, &low, &high);
    f->jumpOffset = low + (high - low) * Draw();
    return f;
}

int32_t Bhv_IsContestingShot(COURT_ACTOR* player) { return Bhv_Find(Bhv_GetStack(player), &ContestShot) != nullptr ? 1 : 0; }

int32_t Bhv_ContestShotUpdate(COURT_ACTOR* defender, int32_t* data)
{
    CONTEST_FRAME* f = Frame(data);
    int32_t watched = 0;
    // Comes first so that a block under way is not popped by the ball leaving the shooter or the
    // phase changing.
    if (Bhv_WatchAction(defender, &f->watch, &watched)) return watched;
    COURT_ACTOR* shooter = f->shooter;
    if (!Player_IsOnDefense(defender) || shooter == nullptr) return BHV_RESULT_POP;
    const BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t prepared = Prepared(shooter) ? 1 : 0;
    GUARD_TARGET spot{};
    if (prepared) {
        if (ball != nullptr && ball->state == 7) return BHV_RESULT_POP;
        Defense_SpotOnBasketLine(&spot.position, shooter, 121.92f);
        spot.flags = GUARD_TIGHT;
    } else {
        if (Ball_GetHolderPlayer() != shooter && !(ball != nullptr && ball->state == 3)) return BHV_RESULT_POP;
        const int32_t phase = Game_GetPhase();
        if (phase != PHASE_LIVE && phase != kPhaseShotReview) return BHV_RESULT_POP;
        if (!Mvs_IsInJumpshotFake(shooter) && !Mvs_IsKind06OrChannelShot(shooter)) return BHV_RESULT_POP;
        Def_GuardSpotWeighted(&spot, defender, shooter, 0.8f);
    }
    // Done before the waits below, so the defender keeps closing in while his jump is not yet due.
    Def_MoveToGuardSpot(defender, shooter, &spot, &f->distance, 0);

    VECTOR4 ahead{};
    Motion_PredictPosition(&ahead, shooter, 0.3f);
    // Zero when the defender is on the line from shooter to basket and larger as he falls behind.
    // With the shooter 500 cm out and 100 cm between them, a defender at 400 gives 0 and one at
    // 600 gives 200.
    const float detour = Actor_GetDistToActor(defender, shooter) + Actor_GetDistanceToOffenseBasket(defender) -
                         Actor_GetDistanceToOffenseBasket(shooter);
    if (Actor_GetDistToPoint(defender, &ahead) + detour > CONTEST_MAX_DETOUR) return 0;

    int32_t airborne = 0;
    if (BeforeRelease(shooter)) {
        // A defender who bites skips the timing test and may jump at the fake; one who does not
        // waits for the release.
        if (f->bitesOnFake == 0) return 0;
    } else {
        if (f->firstFrame != 0) {
            // The contact test gets one try, on the first update after the release that reaches
            // this point.
            f->firstFrame = 0;
            if (Block_TryContact(defender, shooter) != 0) return BHV_RESULT_POP;
        }
        airborne = Anm_IsChannelFlag2(shooter) != 0 || Anm_IsChannelFlag4(shooter) != 0 ? 1 : 0;
        // With a negative offset the jump is due as soon as the release is known.
        if (!(TimeSinceRelease(shooter) > f->jumpOffset)) return 0;
        if (Mvs_IsInShotMove4F(defender) || Mvs_IsInContactPartnerMove(defender)) return BHV_RESULT_POP;
    }
    Bhv_RequestAction(defender, &f->watch, static_cast<uint32_t>(Def_BlockJumpDecision(defender, shooter, airborne, prepared)));
    return 0;
}
