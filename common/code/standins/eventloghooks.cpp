#include "common/code/standins/eventloghooks.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"

namespace {
// One block for the whole program. Static storage makes its pointers null and its numbers 0 even
// before the first reset.
GAME_RULES g_rules;
}  // namespace

// Hands out the live block, not a copy: a write through the pointer is seen by later callers, and
// the pointer is never null.
GAME_RULES* Game_GetRules() { return &g_rules; }
// Assigns a value-initialised block, which nulls the pointers and zeroes the numbers. The address
// does not change, so pointers taken earlier stay valid and read the cleared values.
void Game_ResetRules() { g_rules = GAME_RULES{}; }

void Director_OnPossession()
{
    STANDIN_RECORD();
}

void Director_OnWhistle(int32_t kind)
{
    STANDIN_RECORD(kind);
}

void Director_OnCatch(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
}

// The word's number goes into the record but is not passed to the answer lookup, so one set answer
// serves every number.
int32_t DirectorVar_GetShotWord(int32_t which)
{
    STANDIN_RECORD(which);
    return STANDIN_ANSWER(int32_t);
}

void Director_CountAnkleBreaker()
{
    STANDIN_RECORD();
}

void Commentary_OnPossession(int32_t side)
{
    STANDIN_RECORD(side);
}

void Commentary_OnPeriodEnd()
{
    STANDIN_RECORD();
}

void Commentary_OnPeriodStart()
{
    STANDIN_RECORD();
}

void Commentary_OnAwayRestart()
{
    STANDIN_RECORD();
}

void Overlay_OnInbound()
{
    STANDIN_RECORD();
}

// The counts are recorded as the caller worked them out, attackers before defenders, with no check
// of their range.
void Defense_OnFastBreakCounts(TEAM_AI_RECORD* defence, int32_t attackers, int32_t defenders)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defence), attackers, defenders);
}









void Bhv_CrowdReact()
{
    STANDIN_RECORD();
}

void Bhv_CrowdCue(int32_t cue)
{
    STANDIN_RECORD(cue);
}

void Bhv_OnIsolation(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void Bhv_OnTurn(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void Bhv_OnSwitch(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void SpecialMode_OnPlayerStatus(COURT_ACTOR* player, int32_t code)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), code);
}

void SpecialMode_OnBallDescent(BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball));
}


int32_t GameMode_HasDepthChart(TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    return STANDIN_ANSWER(int32_t);
}

// Neither the side nor the player is passed to the answer lookup. A test that needs different
// values for two players has to change the answer between the calls.
int32_t GameMode_GetDepthValue(TEAM_AI_RECORD* side, COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side), reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t GameMode_GetDepthChartValue(TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    return STANDIN_ANSWER(int32_t);
}

int32_t GameMode_GetMode()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t GameMode_IsCoachMode()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t CoachClipboard_GetLineupKind(TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    return STANDIN_ANSWER(int32_t);
}

void Stats_OnBallAttached(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
}

// The record takes integers, so the seconds go in as the float's word; a plain conversion would
// turn 0.5 into 0.
void Game_AddHitClock(COURT_ACTOR* player, float seconds)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), StandIn_FloatWord(seconds));
}

void Game_SetLastWhistleKind(int32_t kind)
{
    STANDIN_RECORD(kind);
}

void Game_ResetHitClocks()
{
    STANDIN_RECORD();
}

void Stats_OnStealAttempt(int32_t a, int32_t b, COURT_ACTOR* player)
{
    STANDIN_RECORD(a, b, reinterpret_cast<intptr_t>(player));
}

void Stats_OnBallLost(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

// The players are recorded in argument order, so the same contact reported with the two swapped
// leaves a different record.
void Stats_OnContact(COURT_ACTOR* a, COURT_ACTOR* b)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b));
}

void Stats_OnBoxOut(COURT_ACTOR* a, COURT_ACTOR* b)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b));
}

int32_t Player_StateTestA(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t Player_StateTestB(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t Pass_TargetTest(COURT_ACTOR* target)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(target));
    return STANDIN_ANSWER(int32_t);
}

int32_t Pass_PasserTest(COURT_ACTOR* passer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(passer));
    return STANDIN_ANSWER(int32_t);
}

int32_t Court_GetShotZone(COURT_ACTOR* shooter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(shooter));
    return STANDIN_ANSWER(int32_t);
}

int32_t Player_GetShotStyle(COURT_ACTOR* shooter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(shooter));
    return STANDIN_ANSWER(int32_t);
}

int32_t Roster_HasReleaseTrait(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

// Each side has its own answer: a side with sideIndex 1 reads "TeamAI_GetSideStats#1". The stored
// integer is cast straight to a pointer, so a test must have set it from the address of a
// statistics block that is still alive.
SIDE_GAME_STATS* TeamAI_GetSideStats(const TEAM_AI_RECORD* side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(side));
    // A null side is still recorded above, but must return here, before sideIndex is read.
    if (side == nullptr) return nullptr;
    return reinterpret_cast<SIDE_GAME_STATS*>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(side->sideIndex), 0));
}

void Side_StoreBallCarriers()
{
    STANDIN_RECORD();
}

void Mvs_OnBallReleased(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
}

void Mvs_OnCatch(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
}

void Mvs_OnExposure(COURT_ACTOR* player, int32_t flag, int32_t kind)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), flag, kind);
}

void Mvs_RestoreRedribble(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
}

void Common_SetContactEnded()
{
    STANDIN_RECORD();
}

