// Stand-ins: the services of other subsystems that the game event log, its posting entries and
// the ball and possession entries call. Each records its call and gives the neutral answer (0,
// null) unless a test sets another; the few that say so apply their rule from the records.
#pragma once

#include <cstdint>

struct ARENA_RECORD;
struct BALL_RECORD;
struct COURT_ACTOR;
struct GAME_EVENT;
struct PLAYER_RECORD;
struct SIDE_GAME_STATS;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The game state's rules block: the restart, the free throws and the flags of the ball in play.
// Plain storage, cleared with the game state.
struct GAME_RULES {
    COURT_ACTOR* restartPlayer;
    int32_t restartKind;  // 0 to 7
    int32_t restartCount;
    int32_t freeThrowCount;
    int32_t shotPending;      // from a shot's release until the ball is detached by anything but a held ball
    int32_t touchedInFlight;
    int32_t backcourt;
    int32_t passFlag;
    int32_t inboundStage;
    COURT_ACTOR* inbounderOfRecord;
    COURT_ACTOR* lastDribbler;
    COURT_ACTOR* freeThrowShooter;
    int32_t lastPoints;     // the point value of the latest basket
    int32_t ballDeadOnRim;  // the ball stays on the rim
};
GAME_RULES* Game_GetRules();
void Game_ResetRules();

// ---- director ----
void Director_OnPossession();
void Director_OnWhistle(int32_t kind);
void Director_OnCatch(COURT_ACTOR* actor);
int32_t DirectorVar_GetShotWord(int32_t which);
void Director_CountAnkleBreaker();

// ---- commentary and overlays ----
void Commentary_OnPossession(int32_t side);
void Commentary_OnPeriodEnd();
void Commentary_OnPeriodStart();
void Commentary_OnAwayRestart();
void Overlay_OnInbound();

// ---- team play, control, intentions, defence, contact ----
// The actor's nearest on-court opponent; the stand-in applies that rule over the side records.
// Attackers and defenders ahead of the ball: the answers \"TeamPlay_CountAroundBall.attackers\" and
// \".defenders\".
void Defense_OnFastBreakCounts(TEAM_AI_RECORD* defence, int32_t attackers, int32_t defenders);

// ---- drills ----

// ---- behaviours ----
void Bhv_CrowdReact();
void Bhv_CrowdCue(int32_t cue);
void Bhv_OnIsolation(COURT_ACTOR* player);
void Bhv_OnTurn(COURT_ACTOR* player);
void Bhv_OnSwitch(COURT_ACTOR* player);

// ---- game modes and settings ----
void SpecialMode_OnPlayerStatus(COURT_ACTOR* player, int32_t code);
void SpecialMode_OnBallDescent(BALL_RECORD* ball);
int32_t GameMode_HasDepthChart(TEAM_AI_RECORD* side);
int32_t GameMode_GetDepthValue(TEAM_AI_RECORD* side, COURT_ACTOR* player);
int32_t GameMode_GetDepthChartValue(TEAM_AI_RECORD* side);
int32_t GameMode_GetMode();
int32_t GameMode_IsCoachMode();
int32_t CoachClipboard_GetLineupKind(TEAM_AI_RECORD* side);

// ---- game state, statistics, gameplay core, moves ----
void Stats_OnBallAttached(COURT_ACTOR* actor);
// The player's entry of the game state's hit-clock table gains the seconds unless its flags keep it.
void Game_AddHitClock(COURT_ACTOR* player, float seconds);
void Game_SetLastWhistleKind(int32_t kind);
void Game_ResetHitClocks();
void Stats_OnStealAttempt(int32_t a, int32_t b, COURT_ACTOR* player);
void Stats_OnBallLost(COURT_ACTOR* player);
void Stats_OnContact(COURT_ACTOR* a, COURT_ACTOR* b);
void Stats_OnBoxOut(COURT_ACTOR* a, COURT_ACTOR* b);
int32_t Player_StateTestA(COURT_ACTOR* player);
int32_t Player_StateTestB(COURT_ACTOR* player);
int32_t Pass_TargetTest(COURT_ACTOR* target);
int32_t Pass_PasserTest(COURT_ACTOR* passer);
int32_t Court_GetShotZone(COURT_ACTOR* shooter);
int32_t Player_GetShotStyle(COURT_ACTOR* shooter);
int32_t Roster_HasReleaseTrait(const PLAYER_RECORD* player);
// A side's in-game statistics block: the answer "TeamAI_GetSideStats#<side index>", else null.
SIDE_GAME_STATS* TeamAI_GetSideStats(const TEAM_AI_RECORD* side);
void Side_StoreBallCarriers();
void Mvs_OnBallReleased(COURT_ACTOR* actor);
void Mvs_OnCatch(COURT_ACTOR* actor);
void Mvs_OnExposure(COURT_ACTOR* player, int32_t flag, int32_t kind);
void Mvs_RestoreRedribble(COURT_ACTOR* actor);
void Common_SetContactEnded();

