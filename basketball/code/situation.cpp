/*
 * Puts a loaded game into a chosen moment by writing one record into the live game state.
 * GameState_ApplySituation sets the scores, then the two sides, the restart, the allowances, the
 * period and the clocks. The two spot functions turn a spot number and the attacking direction
 * into a court position and touch no state. In those positions x runs across the court and z along
 * its length, with centre court at 0.
 */
#include "basketball/code/situation.h"

#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/teamgame.h"
#include "core/maths.h"

namespace {

constexpr float kThrowInSideline = 670.4f;   // cm from the court's length axis
constexpr float kThrowInFar = 880.4f;
constexpr float kThrowInBaseline = 1524.0f;  // along the length, from centre
constexpr float kThrowInWing = 670.56f;
constexpr float kJumpCircle = 853.44f;       // the two free-throw circles' centres

int32_t NotBelowZero(int32_t v) { return v < 0 ? 0 : v; }

// Overwrites the points in the first row of the side's team record. A side without a record is
// skipped.
void SetScore(TEAM_AI_RECORD* side, int32_t points)
{
    if (GAME_TEAM_STAT_RECORD* team = GameStats_GetTeamRecord(side)) team->common.rows[0][STAT_LINE_POINTS] = points;
}

// Negative timeouts count as 0, so -1 leaves a side none; the fouls are stored as they come.
void SetCounts(TEAM_GAME_STATE* team, int32_t a, int32_t b, int32_t fouls)
{
    if (team == nullptr) return;
    TeamGame_SetFullTimeouts(team, NotBelowZero(a));
    TeamGame_SetTwentyTimeouts(team, NotBelowZero(b));
    team->teamFouls = fouls;
}

}  // namespace

// Spots 0 and 1 are the same place at opposite ends: with direction -1, spot 1 gives z -1524 and
// spot 0 gives z 1524. Spot 2 is level with centre court, so the direction does not move it.
VECTOR4 Situation_ThrowInSpot(int32_t spot, int32_t direction)
{
    const float d = static_cast<float>(direction);
    switch (spot) {
    case 1: return VECTOR4{kThrowInSideline, 0.0f, d * kThrowInBaseline, 1.0f};
    case 2: return VECTOR4{kThrowInFar, 0.0f, 0.0f, 1.0f};
    case 3: return VECTOR4{kThrowInFar, 0.0f, d * kThrowInWing, 1.0f};
    default: return VECTOR4{kThrowInSideline, 0.0f, -d * kThrowInBaseline, 1.0f};
    }
}

VECTOR4 Situation_JumpBallSpot(int32_t spot, int32_t direction)
{
    // With direction 1, spot 0 lies at z -853.44 and spot 1 at z 853.44.
    const float d = static_cast<float>(direction);
    // A spot past the two circles and the centre jumps at centre court.
    const float z = spot == 0 ? -d * kJumpCircle : (spot == 1 ? d * kJumpCircle : 0.0f);
    return VECTOR4{0.0f, 0.0f, z, 1.0f};
}

void GameState_ApplySituation(const SITUATION_RECORD* r)
{
    if (r == nullptr) return;
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    Game_ClearCallKind();
    SetScore(home, r->homeScore);
    SetScore(away, r->awayScore);
    // Only the away throw-in makes the away side the offence; for a jump ball the home side is
    // listed as the offence.
    const bool awayBall = r->possession == SITUATION_AWAY_THROW_IN;
    g->offence = awayBall ? away : home;
    g->defence = awayBall ? home : away;
    const int32_t direction = Game_GetOffenseDirection();
    if (r->possession == SITUATION_HOME_THROW_IN || r->possession == SITUATION_AWAY_THROW_IN) {
        const VECTOR4 spot = Situation_ThrowInSpot(r->restartSpot, direction);
        Game_SetRestart(g->offence, &spot);
        Game_SetPhase(PHASE_DEAD_BALL);
    } else {
        const VECTOR4 spot = Situation_JumpBallSpot(r->restartSpot, direction);
        Game_SetJumpBall(&spot, TeamAI_FindPlayerById(home, SITUATION_JUMPER_ID), TeamAI_FindPlayerById(away, SITUATION_JUMPER_ID), 0);
    }
    SetCounts(TeamGame_GetHome(), r->homeTimeoutsA, r->homeTimeoutsB, r->homeCount3);
    SetCounts(TeamGame_GetAway(), r->awayTimeoutsA, r->awayTimeoutsB, r->awayCount3);
    g->period = r->period;
    g->periodEnded = 0;
    Game_SetGameClock(r->gameClock);
    g->shotClock.time = r->shotClock;
    Timer_Stop(&g->shotClock);
    // Nothing of the play before the moment flies on, and the side with the ball takes control.
    Ball_ResetFlight(1);
    Control_HandToOffence();
    // Who gets the ball from a jump is still open, so no possession is started for it here.
    if (r->possession != SITUATION_JUMP_BALL) EventLog_StartPossession();
}
