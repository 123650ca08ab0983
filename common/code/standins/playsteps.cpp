/*
 * Answers the play runner's questions and absorbs its commands, so plays can be stepped without
 * real behaviours, AI or drawing. Each function first logs its arguments as words, pointers as
 * addresses and floats as bits; the queries then fetch an answer under their own function name.
 * Nothing links commands to queries: pushing a drive does not change what Bhv_IsRunningPlayStep
 * returns.
 */
#include "common/code/standins/playsteps.h"

#include "common/code/standins/standin.h"

namespace {

intptr_t W(const void* p) { return reinterpret_cast<intptr_t>(p); }
// Reinterprets the answer word's bits as a float, so 1.0f has to be set as 0x3F800000; the integer
// 1 would come back as a value barely above zero.
float FloatAnswer(const char* name) { return StandIn_WordFloat(StandIn_Answer(name)); }

}  // namespace

int32_t Bhv_StartIsolationDrive(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
int32_t Bhv_PushRollFollowUp(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
void Bhv_StartFollow(COURT_ACTOR* player, COURT_ACTOR* target) { STANDIN_RECORD(W(player), W(target)); }
void Bhv_StartTimedWait(COURT_ACTOR* player, float seconds) { STANDIN_RECORD(W(player), StandIn_FloatWord(seconds)); }

int32_t Bhv_IsPathMovementEnded(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    // Defaults to ended because nothing here moves a player; with 0, a step waiting for its path
    // to end would wait until a test set the answer.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
int32_t Bhv_IsInShootingState(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    return STANDIN_ANSWER(int32_t);
}
int32_t Bhv_IsRunningPlayStep(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    return STANDIN_ANSWER(int32_t);
}
int32_t Mvs_CanReleaseHold(COURT_ACTOR* holder)
{
    STANDIN_RECORD(W(holder));
    return STANDIN_ANSWER(int32_t);
}
float Mvs_GetSizeValue(COURT_ACTOR* player, int32_t offence)
{
    STANDIN_RECORD(W(player), offence);
    return FloatAnswer(__func__);
}
float AI_GetUsageValue(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    // Answers are held as words, so the default is turned into float bits first and back
    // afterwards; a plain 1 would not survive as 1.0f.
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(1.0f)));
}
float AI_GetPlayTendency(COURT_ACTOR* player, int32_t tendency)
{
    STANDIN_RECORD(W(player), tendency);
    // The lookup passes only the function name, so the answer cannot depend on the player or
    // tendency; the record shows which was asked for.
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}
float RosterPlayer_GetDefenceValue(COURT_ACTOR* defender)
{
    STANDIN_RECORD(W(defender));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}
int32_t Defense_IsMatchupReserved(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    return STANDIN_ANSWER(int32_t);
}
void Defense_NoteGuardCalled(TEAM_AI_RECORD* team, COURT_ACTOR* guard) { STANDIN_RECORD(W(team), W(guard)); }


int32_t QuickCall_GetTableValue(int32_t index)
{
    STANDIN_RECORD(index);
    // With no answer set the table maps each index to itself, 3 to 3, so entries stay
    // distinguishable.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, index));
}
void Game_LaunchQuickCall(int32_t kind, intptr_t argument) { STANDIN_RECORD(kind, argument); }
void Game_ClearQuickCall() { STANDIN_RECORD(); }

void PlayArt_Clear() { STANDIN_RECORD(); }
void PlayArt_DrawMarker(const VECTOR4* point, uint32_t colour, float size)
{
    // Logs the point's address, not its coordinates, so a test that wants them must read them
    // while the caller's storage still exists.
    STANDIN_RECORD(W(point), static_cast<intptr_t>(colour), StandIn_FloatWord(size));
}
void PlayArt_DrawPath(const VECTOR4* start, const VECTOR4* points, int32_t segments, uint32_t colour)
{
    STANDIN_RECORD(W(start), W(points), segments, static_cast<intptr_t>(colour));
}
void PlayArt_DrawLine(const VECTOR4* from, const VECTOR4* to, uint32_t colour)
{
    STANDIN_RECORD(W(from), W(to), static_cast<intptr_t>(colour));
}

void PlayDiagram_LoadModels() { STANDIN_RECORD(); }
void PlayDiagram_SetTransform(const float* matrix, float lineScale)
{
    // Element 14 is logged by value because the address says nothing about the contents. A null
    // matrix logs 0 there instead of being read; any other must hold at least 15 floats.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(matrix), StandIn_FloatWord(lineScale),
                   matrix != nullptr ? StandIn_FloatWord(matrix[14]) : 0);
}
void PlayDiagram_ResetTransform() { STANDIN_RECORD(); }
void PlayDiagram_DrawRoute(const PLAY_RUN_STATE* court, int32_t player, int32_t style, uint32_t colour)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(court), player, style, static_cast<intptr_t>(colour));
}
void PlayDiagram_DrawScreenMark(const PLAY_RUN_STATE* court, int32_t player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(court), player);
}

int32_t Bhv_IsPostingUp(COURT_ACTOR* player)
{
    STANDIN_RECORD(W(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t PlayPractice_GetCategory()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t PlayPractice_GetFirstVisible()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t PlayPractice_GetPlayCount(int32_t category)
{
    STANDIN_RECORD(category);
    return STANDIN_ANSWER(int32_t);
}

int32_t PlayPractice_GetPlay(int32_t category, int32_t index)
{
    STANDIN_RECORD(category, index);
    // Neither argument is checked against PlayPractice_GetPlayCount.
    return STANDIN_ANSWER(int32_t);
}

