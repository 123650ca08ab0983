// How the computer's defenders take the ball away: a reach on a handler they have been pressing,
// a jump into the passing lane when a pass is thrown, and late in games an intentional foul. This
// decides who tries, when and with what chance; the behaviours and moves do the rest.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t { STEAL_REACH_KINDS = 8, STEAL_KIND_POST_STRIP = 6, STEAL_KIND_APPROACH = 7 };

void Steal_Update(TEAM_AI_RECORD* team);
int32_t Steal_RollChance(COURT_ACTOR* defender, int32_t kind);
// A defender's reaches per second of pressing, from his steal tendency (0.25 to 0.9).
float Steal_GetReachRate(COURT_ACTOR* defender);
COURT_ACTOR* Steal_ChooseReacher(int32_t kind, COURT_ACTOR* holder);
int32_t Steal_IsPressing(COURT_ACTOR* holder, COURT_ACTOR* defender);
void Steal_AccumulatePressure(TEAM_AI_RECORD* team);
int32_t Steal_FindReacher(TEAM_AI_RECORD* team, COURT_ACTOR** out);
void Steal_CheckApproach(TEAM_AI_RECORD* team, COURT_ACTOR* holder);
void Steal_TryApproach(COURT_ACTOR* holder, int32_t kind);

float Defense_GetPressureTime(COURT_ACTOR* player);
void Defense_SetNextReachTime(COURT_ACTOR* player, float t);
void Defense_AddPressureTime(COURT_ACTOR* player, float dt);

void Defense_OnPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* start, const VECTOR4* end, float arrivalTime,
                    int32_t passType, int32_t reactOnly);
void PassReact_Post(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point);
void PassLane_Check(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* start, const VECTOR4* end, float arrivalTime,
                    int32_t passType, int32_t flag);
// The pass-lane intention's action: the chance roll and the start of the pass-lane behaviour.
int32_t PassLane_Start(COURT_ACTOR* defender, const VECTOR4* lanePoint, const VECTOR4* start, const VECTOR4* end, float arrivalTime,
                       int32_t value, int32_t forced);
// The pass-lane intention's words: {lane point x, z, start x, z, end x, z, arrival time, forced}.
void PassLane_StartMove(COURT_ACTOR* defender, const intptr_t* words);

void Foul_Update(TEAM_AI_RECORD* team);
COURT_ACTOR* Foul_ChooseFouler(COURT_ACTOR* holder);
