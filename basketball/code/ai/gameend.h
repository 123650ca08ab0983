// End-of-game reactions and the game-pressure level: the winners celebrate, wander to teammates
// and gesture, the losers show their disappointment, the benches and side-line groups react, and
// in a game that clinches a finals series the stars celebrate at a spot and the head coaches walk
// to each other and shake hands. The pressure level (0 ordinary, 1 playoffs, 2 a clinching finals
// game) scales how long and how hard they react. The delayed reaction plays a reaction move at a
// given time for the stoppages and the special modes.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

extern const BHV_STATE DelayedReaction;
extern const BHV_STATE Celebrate;
extern const BHV_STATE GameEndGesture;
extern const BHV_STATE WanderToTeammate;
extern const BHV_STATE CelebrateAtSpot;
extern const BHV_STATE CoachHandshake;

// 0, 1 or 2.
int32_t Bhv_GetGamePressure();
// The level the end-of-game reactions last started with.
int32_t Bhv_GetEndPressure();

// Run by the game state when the game has ended.
void Bhv_StartEndOfGameReactions();
void Bhv_StartWinnerReactions(TEAM_AI_RECORD* team);
void Bhv_StartLoserReactions(TEAM_AI_RECORD* team);

// Nothing for a movement class without a reaction table (or row and column outside it).
void Bhv_PushDelayedReaction(COURT_ACTOR* actor, int32_t row, float delay, int32_t column);
// The reaction type of the table, -1 for none.
int32_t Bhv_DelayedReactionType(int32_t movementClass, int32_t row, int32_t column);
void Bhv_PushCelebrate(COURT_ACTOR* actor, float length);
void Bhv_PushGameEndGesture(COURT_ACTOR* actor, float delay);
void Bhv_PushWander(COURT_ACTOR* actor);
void Bhv_PushCelebrateAtSpot(COURT_ACTOR* actor);
void Bhv_PushCoachHandshake(COURT_ACTOR* actor);
int32_t Bhv_IsCelebratingAtSpot(COURT_ACTOR* actor);
// The post-game gathering: the actor walks to a teammate, celebrates at his spot or shakes hands.
int32_t Bhv_IsInPostGameGathering(COURT_ACTOR* actor);
// The end-of-game celebration has played out: nobody celebrates, at a spot or not, and no coach
// is on his way to the handshake.
int32_t Bhv_IsCelebrationDone();
float Bhv_PlayerCelebrationLength(COURT_ACTOR* player);
// The team's highest-rated rostered player in this game, skipping `except`; null for none.
PLAYER_RECORD* Team_GetTopRatedPlayer(TEAM_AI_RECORD* team, const PLAYER_RECORD* except);

// The head coaches' meeting at the end of a clinching game is under way.
int32_t Bhv_IsCoachMeetingActive();

// Fills the kit's question whether the game decided a title.
void GameEnd_InstallQueries();
