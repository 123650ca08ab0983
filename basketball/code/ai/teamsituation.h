// The small questions the gameplay asks about the situation (the ball owner, the possession time
// left, the nearest opponent, the attacked basket), the camera situation code, the five team
// tendencies with the record of the coach's changes, and the hooks through which game events reset
// the team-play records.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

constexpr float TEAM_BASKET_Z = 1272.54f;

// ---- Situation queries ----
COURT_ACTOR* Ctrl_GetBallOwner();
float Ctrl_GetPossessionTimeLeft();
COURT_ACTOR* Ctrl_FindNearestOpponent(COURT_ACTOR* player, COURT_ACTOR* excluded, int32_t inFront);
VECTOR4* Ctrl_GetOffenseBasketPos(VECTOR4* out);
VECTOR4* TeamPlay_GetBasketPos(VECTOR4* out, int32_t direction);
void TeamPlay_CountAroundBall(int32_t* attackers, int32_t* defenders);
void TeamPlay_HandOffBall(COURT_ACTOR* holder, COURT_ACTOR* receiver);
int32_t TeamPlay_IsPlayerAvailable(COURT_ACTOR* player);
// A roster player may come on: he has a game record, has not fouled out and is healthy or plays
// through a knock he carried into the game (injury state 0 or 3).
int32_t Player_MayPlay(const PLAYER_RECORD* player);
// He stands more than 304.8 cm into the half the offence attacks.
int32_t Actor_IsDeepInFrontCourt(COURT_ACTOR* actor);
int32_t TeamPlay_IsAnyoneShooting();
int32_t TeamPlay_ClaimDesignation(COURT_ACTOR* player);
int32_t Strategy_IsFoulingMode(TEAM_AI_RECORD* team);
void TeamPlay_SetSituation(const int32_t* words);
// The kind word of the dead-ball situation team play is set up for (1 to 3: a practice set-up
// being placed, 5 free throws, 7 a jump ball; 0 none).
int32_t TeamPlay_GetSituationKind();
void TeamPlay_SetSkipFlag(int32_t on);
int32_t TeamPlay_GetSkipFlag();

// ---- Camera situation ----
void TeamPlay_InitCameraSituation();
void TeamPlay_ShutdownCameraSituation();
int32_t TeamPlay_GetCameraSituation();
int32_t TeamPlay_ComputeCameraSituation();
void TeamPlay_UpdateCameraSituation();
// Team play holds its presentation while it shows a line-up or a substitution: the whistles, the
// referee's hand-in and the next drill possession wait for it.
int32_t TeamPlay_IsHeld();

// ---- Tendencies (A 0, B 1, C 2, D 3, E 4) ----
enum : int32_t { TENDENCY_COUNT = 5 };
float TeamTendency_GetBase(const TEAM_AI_RECORD* team, int32_t value);
float TeamTendency_GetA(TEAM_AI_RECORD* team);
float TeamTendency_GetB(TEAM_AI_RECORD* team);
float TeamTendency_GetC(TEAM_AI_RECORD* team);
float TeamTendency_GetD(TEAM_AI_RECORD* team);
float TeamTendency_GetE(TEAM_AI_RECORD* team);
// The side's help-defence value, 0 to 1: its help and double-team tendency (E), raised to the
// pressure of the late-game defence row while one is active.
float Team_GetHelpValue(TEAM_AI_RECORD* side);
void TeamTendency_SaveBases();
void TeamTendency_SaveLive();
float TeamTendency_GetChange(const TEAM_AI_RECORD* team, int32_t value);
void TeamTendency_ClearSavedOption();
int32_t TeamPlay_GetTeamOption12(const TEAM_AI_RECORD* team);

// ---- Rotation numbers ----
// The run a line-up is on: the team of the game's best scoring run (null when neither has
// scored), its points in that run and the other team's over the same stretch, and the minutes
// setting that lengthens the run a coach lets a hot line-up keep playing (60 to 90).
enum : int32_t { ROTATION_MINUTES_SETTING = 60 };
void TeamPlay_GetRotationNumbers(TEAM_AI_RECORD** team, int32_t* first, int32_t* second, int32_t* minutes);
// The team's run margin (its points minus the other's in the run) while it is the team of the
// rotation numbers, else 0.
int32_t TeamPlay_GetRotationCount(TEAM_AI_RECORD* team);

// ---- Team event hooks ----
void TeamPlay_OnDefensiveRebound(COURT_ACTOR* rebounder);
void TeamPlay_OnPossessionGained(COURT_ACTOR* player);
void TeamPlay_OnOffensiveRebound();
void TeamPlay_OnShotStart();
void TeamPlay_OnShotEvent(COURT_ACTOR* player);
void TeamPlay_OnPass(COURT_ACTOR* a, COURT_ACTOR* b, const VECTOR4* c);
void TeamPlay_OnBallAttached(COURT_ACTOR* holder);
void TeamPlay_OnPause();
void TeamPlay_OnResume();
void TeamPlay_OnTimeout();
void TeamPlay_OnDeadBall();
void TeamPlay_OnRestart();
void TeamPlay_OnPeriodOver(int32_t kind);
void TeamPlay_OnClearSets();
void TeamPlay_OnClearPlayState(COURT_ACTOR* player);
void TeamPlay_OnShotClockReset();
void TeamPlay_OnNewPossession(TEAM_AI_RECORD* team);
void TeamPlay_RunPendingStrategy();
void TeamPlay_MarkStrategyPending();
int32_t TeamPlay_IsStrategyPending();
void TeamPlay_OnChangeOfPossession(TEAM_AI_RECORD* team);

// ---- What the behaviours are doing, as team play reads it ----
// Busy: shooting, passing, in a double team or in a locked move.
int32_t Bhv_IsBusy(COURT_ACTOR* actor);
// Driving: isolating, or running the playback's move to a point as a drive.
int32_t Bhv_IsDriving(COURT_ACTOR* actor);
// The drive word of the playback's move to a point when that is the actor's current behaviour.
int32_t TeamAI_GetDriveRequest(COURT_ACTOR* actor);
// The actor handles the ball for a side whose playback profile plays: its inbound receiver at a
// dead ball, otherwise the holder or the side's designated player.
int32_t TeamAI_IsProfiledHandler(COURT_ACTOR* actor);
// The playback profile's back-court handling of a player, read from his handling band: the hurry
// draw (the share of advances he dribbled up), a dribble move drawn over the eight move counts
// with the delay till the next (the counts over the advances, a quarter of it), and that move's
// ball-handling request started (0 for a slot without one).
int32_t TeamAI_ProfileHurryChance(COURT_ACTOR* actor);
int32_t TeamAI_DrawProfileMove(COURT_ACTOR* actor, int32_t* slot, float* delay);
int32_t TeamAI_StartProfileMove(COURT_ACTOR* actor, int32_t slot);
// For a player in a jump shot (move kinds 17 and 33) of a side whose profile plays: the profile's
// late-release shares when covered and when open, and its open value; 0 and zeros otherwise.
int32_t TeamAI_GetShotProfile(COURT_ACTOR* actor, float* ratio1, float* ratio2, float* value);
