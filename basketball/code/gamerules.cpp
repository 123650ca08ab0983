/*
 * Answers rule questions from fixed constants, the settings and the current game state, and keeps
 * a small record of its own for the period's starting side, the floor size and the position-rule
 * events. The three-second update runs a countdown per defender, held in the game state, and
 * either calls the violation or stamps a warning that PositionRule_GetTimer later reads back.
 * Rules_Reset also puts the floor back to the default width, so Rules_SetPlayingAreaLimits has to
 * run after it for a street game.
 */
#include "basketball/code/gamerules.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"

namespace {

constexpr float kLateSeconds = 120.0f;
constexpr float kInboundX = -335.28f;  // 11 ft off the long axis
constexpr float kInboundZ = 1537.56f;  // 105 cm beyond the baseline
constexpr float kAreaHalfWidth = 871.728f;
constexpr float kStreetAreaHalfWidth = 856.488f;
constexpr float kAreaHalfLength = 1645.92f;
constexpr uint32_t kLenientStateBits = 0x380;

struct RULES_STATE {
    TEAM_AI_RECORD* periodStartTeam;
    float areaHalfWidth = kAreaHalfWidth;
    float areaHalfLength = kAreaHalfLength;
    // The last position-rule event of each defensive slot: when, and whose.
    float positionEvent[GAME_SLOT_COUNTS] = {};
    // The actor is kept beside the time because a slot number can pass to another actor; the timer
    // ignores an event whose actor is not the one asked about.
    const COURT_ACTOR* positionWho[GAME_SLOT_COUNTS] = {};
};
RULES_STATE g_rules;

int32_t SlotIndex(const COURT_ACTOR* a)
{
    // Team numbers 1 to GAME_SLOT_COUNTS become indexes from 0. A null actor or a number out of
    // range gives -1, which callers must test before indexing.
    const int32_t id = a != nullptr ? Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(a)) : 0;
    return id >= 1 && id <= GAME_SLOT_COUNTS ? id - 1 : -1;
}

bool IsStreetType()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 7 || type == 8;
}

COURT_ACTOR* BallHolder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr && b->holder != nullptr && b->holder->kind == 1 ? b->holder : nullptr;
}

// Alone in the lane: in the attacked lane, not guarding the ball and no opponent within 7 ft.
bool IsZoneCandidate(COURT_ACTOR* defender, COURT_ACTOR* holder, const TEAM_AI_RECORD* offence)
{
    if (!Court_PlayerIsInOffensiveZone(defender, 0.0f)) return false;
    if (holder != nullptr && Defense_GetMatchup(defender) == holder) return false;
    VECTOR4 at;
    Actor_GetPosition(defender, &at);
    // Compares squared distances on the floor plane, height ignored. The limit is about 45522: an
    // opponent 150 cm off on both axes gives 45000, so the defender counts as guarding him.
    const float reach = RULES_DEFENSIVE_CLEARANCE * RULES_DEFENSIVE_CLEARANCE;
    for (COURT_ACTOR* o = offence != nullptr ? offence->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o)) {
        VECTOR4 p;
        Actor_GetPosition(o, &p);
        const float dx = p.x - at.x, dz = p.z - at.z;
        if (dx * dx + dz * dz < reach) return false;
    }
    return true;
}

// A timer halted through its parent is not running either, so both flags must be clear.
bool IsRunning(const GAME_TIMER& t) { return (t.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) == 0; }

}  // namespace

// The bounds are strict, so a length on a bound takes the longer overtime: 180 s gives 120, and
// 720 s gives 300.
float Rules_GetOvertimeLengthFor(float p)
{
    if (p < 180.0f) return 60.0f;
    if (p < 300.0f) return 120.0f;
    if (p < 480.0f) return 180.0f;
    if (p < 720.0f) return 240.0f;
    return 300.0f;
}

float Rules_GetOvertimeLength() { return Rules_GetOvertimeLengthFor(Game_GetPeriodLength()); }

int32_t Rules_GetFullTimeoutsPerGame() { return 6; }
int32_t Rules_GetMaxFullTimeouts() { return 6; }
int32_t Rules_GetTwentySecondTimeoutsPerHalf() { return 1; }
int32_t Rules_GetMaxTwentySecondTimeouts() { return 1; }
int32_t Rules_GetFullTimeoutsAddedAtHalf() { return 0; }
int32_t Rules_GetTwentySecondTimeoutsAddedAtHalf() { return 1; }
int32_t Rules_GetFullTimeoutsPerOvertime() { return 3; }
int32_t Rules_GetCarriedFullTimeouts() { return 0; }
int32_t Rules_GetCarriedTwentySecondTimeouts() { return 0; }
int32_t Rules_GetTwentySecondTimeoutsPerOvertime() { return 0; }
int32_t Rules_GetFourthPeriodTimeoutLimitLate() { return 2; }
int32_t Rules_GetFourthPeriodTimeoutLimit() { return 3; }

int32_t Rules_GetLateGameTimeoutLimit()
{
    // At exactly 120 s the late limit already applies, while Rules_IsLastTwoMinutes still answers
    // 0. The period is not tested here, so the caller must know it is late in the game.
    return Game_GetGameClock() <= kLateSeconds ? Rules_GetFourthPeriodTimeoutLimitLate() : Rules_GetFourthPeriodTimeoutLimit();
}

int32_t Rules_IsLastTwoMinutes() { return Game_GetPeriod() >= 4 && Game_GetGameClock() < kLateSeconds ? 1 : 0; }

TEAM_AI_RECORD* Rules_GetPeriodStartTeam()
{
    TEAM_AI_RECORD* stored = g_rules.periodStartTeam != nullptr ? g_rules.periodStartTeam : TeamAI_GetHomeRecord();
    const int32_t period = Game_GetPeriod();
    // A side with no opponent linked falls through and is returned itself, even in periods 2 and
    // 3.
    if ((period == 2 || period == 3) && stored != nullptr && stored->opponent != nullptr) return stored->opponent;
    return stored;
}

void Mode_OnOpeningTip(TEAM_AI_RECORD* team) { g_rules.periodStartTeam = team; }

void Rules_Reset() { g_rules = RULES_STATE{}; }

VECTOR4* Rules_GetInboundSpot(int32_t direction, VECTOR4* out)
{
    out->x = kInboundX;
    out->y = 0.0f;
    out->z = -static_cast<float>(direction) * kInboundZ;
    out->w = 1.0f;
    return out;
}

int32_t Rules_MoreFreeThrowsFollow()
{
    if (Game_GetState()->call.kind == RULES_FOUL_KIND_NO_MORE_SHOTS) return 0;
    const int32_t left = Game_GetFreeThrowsLeft();
    const int32_t awarded = Game_GetFreeThrowsAwarded();
    // With two awarded, one left gives 1 and two left gives 0, since none of the trip has been
    // taken yet. A single awarded throw cannot meet left < awarded while it is left, so it has its
    // own case.
    return left > 0 && (awarded == 1 || left < awarded) ? 1 : 0;
}

int32_t Rules_GetFoulRuleZero1() { return 0; }
int32_t Rules_GetFoulRuleZero2() { return 0; }
int32_t Rules_GetFoulRuleZero3() { return 0; }

int32_t Rules_IsDefensiveThreeSecondsOn() { return GameSettings_GetRecord()->defensiveThreeSeconds; }

int32_t Rules_IsDefensiveThreeSecondsActive()
{
    if (Rules_IsDefensiveThreeSecondsOn() == 0 || Game_GetPhase() != PHASE_LIVE) return 0;
    BALL_RECORD* b = Ball_GetGameBall();
    if (b == nullptr || (b->state != BALL_STATE_HELD && b->state != BALL_STATE_PASSED)) return 0;
    VECTOR4 p;
    Ball_GetGameBallPosition(&p);
    // Multiplying by the direction makes the attacked half positive for both sides: z -300 with
    // direction -1 gives 300.
    return p.z * static_cast<float>(Game_GetOffenseDirection()) > 0.0f ? 1 : 0;
}

void Rules_UpdateDefensiveThreeSeconds()
{
    COURT_ACTOR* holder = BallHolder();
    // During a real shot the update stops here, so no call is made and no count is reloaded or
    // paused; a pump fake does not get this pause.
    if (holder != nullptr && Mvs_IsShooting(holder) && !Mvs_IsInJumpshotFake(holder)) return;
    const int32_t active = Rules_IsDefensiveThreeSecondsActive();
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* defence = g->defence;
    if (defence == nullptr) return;
    for (COURT_ACTOR* d = defence->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        const int32_t i = SlotIndex(d);
        if (i < 0) continue;
        GAME_TIMER& count = g->defenceCounts[i];
        if (active != 0 && IsZoneCandidate(d, holder, g->offence)) {
            // The count runs down from 4.5 and is called once below the limit: after 4.5 s
            // normally, or after 5.7 s when one of the lenient state bits lowers the limit to
            // -1.2.
            const float limit =
                d->control != nullptr && (d->control->stateBits & kLenientStateBits) != 0 ? RULES_DEFENSIVE_LENIENT : 0.0f;
            if (IsRunning(count) && count.time < limit) {
                Game_CallDefensiveThreeSeconds(d);
                // One call ends the update; the defenders after him in the list keep their counts
                // as they are this frame.
                return;
            }
            // The warning: once a count, while it stays close to its call.
            if (IsRunning(count) && count.time < RULES_POSITION_WARNING && PositionRule_GetTimer(d) >= RULES_POSITION_WARNING + RULES_DEFENSIVE_COUNT) {
                // The count is under 1.5 about 3 s after it started. The last event must be at
                // least 6 s old (1.5 + 4.5), longer than a whole normal count, so one count does
                // not stamp its event again every frame.
                g_rules.positionEvent[i] = Gameplay_GetTime();
                g_rules.positionWho[i] = d;
            }
            Timer_Resume(&count);
        } else {
            // A single frame outside the conditions reloads the full count, so separate short
            // stays in the lane do not add up.
            count.time = RULES_DEFENSIVE_COUNT;
            Timer_Pause(&count);
        }
    }
}

void Rules_SetPlayingAreaLimits()
{
    // No court-extents record is loaded by any arena yet: the league's fixed floor.
    g_rules.areaHalfWidth = IsStreetType() ? kStreetAreaHalfWidth : kAreaHalfWidth;
    g_rules.areaHalfLength = kAreaHalfLength;
}

float Rules_GetPlayingAreaHalfWidth() { return g_rules.areaHalfWidth; }
float Rules_GetPlayingAreaHalfLength() { return g_rules.areaHalfLength; }

float PositionRule_GetTimer(const COURT_ACTOR* defender)
{
    const int32_t i = SlotIndex(defender);
    // No slot, or an event that belongs to another actor, reads as no event at all.
    if (i < 0 || g_rules.positionWho[i] != defender) return RULES_POSITION_NEVER;
    return std::fmin(RULES_POSITION_NEVER, Gameplay_GetTime() - g_rules.positionEvent[i]);
}

void PositionRule_AdjustSpot(GUARD_TARGET* spot, const COURT_ACTOR* defender, const COURT_ACTOR* attacker)
{
    if (spot == nullptr || defender == nullptr || attacker == nullptr) return;
    VECTOR4 man;
    Actor_GetPosition(const_cast<COURT_ACTOR*>(attacker), &man);
    const float dx = spot->position.x - man.x, dz = spot->position.z - man.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Leaving early for a near spot also keeps the division below away from a zero distance.
    if (d <= RULES_POSITION_STEP) return;
    const float k = RULES_POSITION_STEP / d;
    // Slides the spot along the line to the attacker and leaves its height alone. A spot 300 cm
    // away has k = 0.6096 and ends 182.88 cm from him.
    spot->position.x = man.x + dx * k;
    spot->position.z = man.z + dz * k;
}
