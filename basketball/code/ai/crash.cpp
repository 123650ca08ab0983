/*
 * Sends an attacker after the rebound. Bhv_StartCrashBoards fills a behaviour frame, and
 * Bhv_CrashBoardsUpdate steers from it until the ball is neither awaited nor in flight. He first
 * holds a stand-off point on the line from the basket through himself, then runs to the landing
 * point once his claim slot is set. Bhv_CrashBoardsExit clears the arrival bit. The tendency,
 * partner and timing functions turn ratings into random choices through response curves.
 */
#include "basketball/code/ai/crash.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"

using namespace offence;

namespace {

constexpr float kWaitForShot = 2.5f;
constexpr float kNear = 121.92f;
constexpr float kStandMin = 243.84f;
constexpr float kStandSpread = 182.88f;
constexpr float kSoftSpeed = 0.635f;
constexpr float kLowBall = 243.84f;
constexpr float kCourtMargin = -30.48f;
constexpr float kBumpPause = 0.5f;
constexpr int32_t kBumpLevel = 4;
constexpr int32_t kPartnerCone = 4005;
constexpr uint32_t kArrivedBit = 0x10;
constexpr uint32_t kBallLandingNow = 0x800;

// The attacker's reaction once a shot is up, by his offensive rebounding (slot 17); the ball
// about to come down (flag 0x800) leaves less time.
constexpr RESPONSE_CURVE kReact = {25.0f, 60.0f, 99.0f, 0.9f, 0.5f, 0.15f};
// Three inputs, then the results at them: a rating of 60 reacts in 0.3 here against 0.5 in kReact.
constexpr RESPONSE_CURVE kReactNow = {25.0f, 60.0f, 99.0f, 0.5f, 0.3f, 0.05f};
// The side's rebound aggression (0 to 1) as the chance that a crash partner is sent.
constexpr RESPONSE_CURVE kPartnerChance = {0.0f, 0.5f, 1.0f, 0.0f, 0.3f, 0.8f};
// x: the rebounding rating (slot 18); a poor rebounder rarely crashes hard, a great one mostly does.
constexpr RESPONSE_CURVE kCrashTendency = {30.0f, 60.0f, 99.0f, 0.1f, 0.4f, 0.85f};
constexpr int32_t kReboundingRating = 18;

// Checks the top frame's state first, since another behaviour's data would have a different
// meaning in this slot. The pointer leads into the live frame, so it should not be kept once the
// frame is gone.
int32_t* Claim(COURT_ACTOR* a)
{
    BHV_FRAME* t = Top(a);
    return t != nullptr && t->state == &Bhv_CrashBoardsState ? &t->data[CRASH_CLAIM] : nullptr;
}

}  // namespace

float AI_GetCrashTendency(COURT_ACTOR* attacker)
{
    if (attacker == nullptr || Actor_GetGamePlayer(attacker) == nullptr) return 0.0f;
    return Math_ClampFloat(AI_EvalCurve(&kCrashTendency, static_cast<float>(Rating(attacker, kReboundingRating))), 0.0f, 1.0f);
}

const BHV_STATE Bhv_CrashBoardsState = {Bhv_CrashBoardsUpdate, Bhv_CrashBoardsExit, 0, &Bhv_CrashBoardsState};

// Every slot is written again even if the frame was already there, so a second call restarts the
// wait, drops the claim and draws aggressiveness anew. Null means no player, no stack, a player
// not on offence or no frame.
BHV_FRAME* Bhv_StartCrashBoards(COURT_ACTOR* player, int32_t waitForShot, int32_t near, uint32_t options)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr || Player_IsOnOffense(player) == 0) return nullptr;
    BHV_FRAME* f = nullptr;
    Bhv_FindOrPush(player, &Bhv_CrashBoardsState, &f);
    if (f == nullptr) return nullptr;
    int32_t* d = f->data;
    *F(d, CRASH_STILL_UNTIL) = 0.0f;
    d[CRASH_CLAIM] = 0;
    d[CRASH_WAIT_FOR_SHOT] = waitForShot != 0 ? 1 : 0;
    *F(d, CRASH_WAIT_UNTIL) = Gameplay_GetTime() + kWaitForShot;
    d[CRASH_AGGRESSIVE] = (options & CRASH_OPTION_CALM) != 0 ? 0 : (Draw(AI_GetCrashTendency(player)) ? 1 : 0);
    // The far stand-off is capped at his present distance so that he does not back away: at 300
    // cm, a draw of 0.5 asks for 335.28 and gets 300.
    if (near != 0 || waitForShot != 0) {
        *F(d, CRASH_STAND_DISTANCE) = kNear;
        *F(d, CRASH_SPEED) = 1.0f;
    } else {
        *F(d, CRASH_STAND_DISTANCE) = std::min(BasketDist(player), kStandMin + kStandSpread * Uniform());
        *F(d, CRASH_SPEED) = kSoftSpeed;
    }
    return f;
}

int32_t Bhv_IsCrashing(COURT_ACTOR* player) { return OnTop(player, &Bhv_CrashBoardsState) ? 1 : 0; }

int32_t Bhv_IsCrashAggressive(COURT_ACTOR* player)
{
    const BHV_FRAME* f = player != nullptr ? FindState(player, &Bhv_CrashBoardsState) : nullptr;
    return f != nullptr ? f->data[CRASH_AGGRESSIVE] : 0;
}

int32_t* Bhv_CrashClaim(COURT_ACTOR* player) { return player != nullptr ? Claim(player) : nullptr; }

COURT_ACTOR* Bhv_PickCrashPartner(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return nullptr;
    if (!Draw(AI_EvalCurve(&kPartnerChance, TeamTendency_GetC(player->team)))) return nullptr;
    // Negating the angle looks for a teammate on the opposite side: for 3000, angles from -7005 to
    // 1005 pass.
    const int32_t mirrored = -AngleToBasket(player);
    COURT_ACTOR* choice = nullptr;
    float sum = 0.0f;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == player || Excluded(t)) continue;
        if (AbsTurn(AngleToBasket(t), mirrored) > kPartnerCone) continue;
        const float w = static_cast<float>(Rating(t, 17));
        sum += w;
        // Weighted choice in one pass. With ratings 60 then 30, the second replaces the first with
        // chance 30/90, so each ends up chosen in proportion to his rating.
        if (sum > 0.0f && Uniform() * sum < w) choice = t;
    }
    return choice;
}

// The result can be negative: rating 99 gives 0.15 with a spread of 0.3, so as low as -0.15. A
// null ball counts as not landing.
float Bhv_CrashTimingJitter(COURT_ACTOR* attacker, BALL_RECORD* ball)
{
    const bool now = ball != nullptr && (ball->flags & kBallLandingNow) != 0;
    const float r = static_cast<float>(Rating(attacker, 17));
    const float spread = now ? 0.2f : 0.3f;
    return AI_EvalCurve(now ? &kReactNow : &kReact, r) + (2.0f * Uniform() - 1.0f) * spread;
}

int32_t Bhv_CrashBoardsUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (Bhv_TryLeaveLane(player) != 0) return BHV_RESULT_RERUN;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->physics == nullptr) return BHV_RESULT_POP;
    const bool inFlight = ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_REBOUND;
    const float now = Gameplay_GetTime();
    bool waiting = false;
    if (d[CRASH_WAIT_FOR_SHOT] != 0) {
        // A shot released during the wait carries on in this same run; a pass, or a deadline
        // reached with the ball still held, pops the behaviour.
        if (now > *F(d, CRASH_WAIT_UNTIL) || ball->state != BALL_STATE_HELD) {
            d[CRASH_WAIT_FOR_SHOT] = 0;
            if (!inFlight) return BHV_RESULT_POP;
        } else {
            waiting = true;
        }
    } else if (!inFlight) {
        return BHV_RESULT_POP;
    }
    VECTOR4 landing{};
    Ball_GetNearFloorPoint(ball, &landing);
    landing.y = 0.0f;
    landing.w = 1.0f;
    if (!waiting) {
        const BHV_STACK* st = Bhv_GetStack(player);
        // The reaction time counts from the release: released at 10.0 with reboundTime 0.5, he
        // goes after 10.5, or sooner if the ball drops below 243.84. The claim is then worked out
        // again on each run, and zero sends him back to the stand-off point.
        const bool going = ball->physics->position.y < kLowBall || (st != nullptr && st->reboundTime + ball->releaseTime < now);
        if (going) d[CRASH_CLAIM] = Reb_CountCommitted(player, &landing, REBOUND_COMMIT_LIMIT);
    }
    VECTOR4 target{};
    float speed = 1.0f;
    if (d[CRASH_CLAIM] != 0) {
        target = landing;
    } else {
        const VECTOR4 basket = Basket(player);
        const VECTOR4 at = Pos(player);
        const float len = FloorDist(at, basket);
        // Scales the line from basket to player: at 500 cm with a stand-off of 121.92, s is about
        // 0.24. Closer in than the stand-off, s passes 1 and the target lies behind him.
        const float s = len > 0.0f ? *F(d, CRASH_STAND_DISTANCE) / len : 0.0f;
        target = VECTOR4{basket.x + (at.x - basket.x) * s, 0.0f, basket.z + (at.z - basket.z) * s, 1.0f};
        // Exactly at the basket there is no line to scale, so the point is taken up the court from
        // it, against the attack direction.
        if (!(len > 0.0f)) target = VECTOR4{basket.x, 0.0f, basket.z - static_cast<float>(Direction(player)) * *F(d, CRASH_STAND_DISTANCE), 1.0f};
        speed = *F(d, CRASH_SPEED);
    }
    if (Contact_HasRecentPlayerContact(player, kBumpLevel) != 0) *F(d, CRASH_STILL_UNTIL) = now + kBumpPause;
    // Steering still runs at zero speed, so the arrival bit below is kept up during the pause.
    if (now < *F(d, CRASH_STILL_UNTIL)) speed = 0.0f;
    target.y = 0.0f;
    target.w = 1.0f;
    Play_ClampToCourt(&target, kCourtMargin);
    const int32_t r = Bhv_SteerToPoint(player, &target, speed, 0.0f, 1);
    if (CONTROL_RECORD* c = player->control) {
        if (r == BHV_STEER_ARRIVED) c->stateBits |= kArrivedBit;
        // Comes after the set so that a landing ball wins over an arrival in the same run.
        // Otherwise the bit stays set even if he later leaves the point.
        if ((ball->flags & kBallLandingNow) != 0) c->stateBits &= ~kArrivedBit;
    }
    return 0;
}

// No update runs after this to drop the arrival bit, so it is cleared here before the output is
// saved.
void Bhv_CrashBoardsExit(COURT_ACTOR* player, int32_t*)
{
    CONTROL_RECORD* c = Bhv_GetControl(player);
    if (c == nullptr) return;
    c->stateBits &= ~kArrivedBit;
    const BHV_STACK* st = Bhv_GetStack(player);
    if (st != nullptr && st->output != nullptr) Bhv_SaveOutput(c, st->output);
}
