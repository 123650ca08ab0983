/*
 * Logs each game-state query, then returns the answer a test has set for it. The answers are
 * independent of each other, so a test that needs a consistent stoppage must set its actors, team
 * and outcome separately.
 */
#include "common/code/standins/gamesetupreact.h"

#include "common/code/standins/standin.h"

COURT_ACTOR* Game_GetStoppageActor(int32_t n)
{
    STANDIN_RECORD(n);
    // The answer is looked up per index, so actors A and B can be set apart; an unset one is null.
    return reinterpret_cast<COURT_ACTOR*>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(n), 0));
}
TEAM_AI_RECORD* Game_GetStoppageTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_AI_RECORD*);
}
int32_t Game_StoppageLeadsToFreeThrows()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Game_IsStoppageHeldBall()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Game_IsGatherFlagSet()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Game_IsMadeBasket()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Game_GetLastScoreValue()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
TEAM_AI_RECORD* Game_GetRunTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_AI_RECORD*);
}
int32_t Game_GetFoulPendingWord()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
TEAM_AI_RECORD* Game_GetReferenceTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_AI_RECORD*);
}
int32_t Game_GetInboundCounter()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Game_FindRecentPlay(int32_t kind, float* age, int32_t* flag)
{
    STANDIN_RECORD(kind);
    // The answer is the address of two words, read anew on each call, so the test must keep them
    // alive. The words {0x40000000, 1} give an age of 2.0 and a flag of 1.
    const int32_t* entry = reinterpret_cast<const int32_t*>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(kind), 0));
    // Without an entry the caller's outputs stay untouched, so they mean something only after a
    // return of 1.
    if (entry == nullptr) return 0;
    if (age != nullptr) *age = StandIn_WordFloat(entry[0]);
    if (flag != nullptr) *flag = entry[1];
    return 1;
}
int32_t Player_GetControllerKind(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    // One answer serves every player; the pointer is only logged.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 2));
}
int32_t Reactions_AreOn()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
