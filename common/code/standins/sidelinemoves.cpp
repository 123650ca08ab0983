/*
 * Logs what the side-line and set-piece behaviours ask for, and returns set answers or a fallback
 * meaning that nothing was found. Scenes, areas and group animations are not simulated: records
 * are logged by address and never read or filled.
 */
#include "common/code/standins/sidelinemoves.h"

#include <cfloat>

#include "common/code/standins/standin.h"
#include "core/maths.h"

float Scene_Evaluate(COURT_ACTOR* coach, int32_t kind, int32_t* record)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(coach), kind, reinterpret_cast<intptr_t>(record));
    // Here -1 marks an unset answer, because 0 is the bit pattern of a valid cost, 0.0. Setting
    // 0x3F800000 gives a cost of 1.0.
    const intptr_t set = StandIn_AnswerOr("Scene_Evaluate", -1);
    return set == -1 ? FLT_MAX : StandIn_WordFloat(set);
}
void Scene_Start(int32_t* record, float duration) { STANDIN_RECORD(reinterpret_cast<intptr_t>(record), StandIn_FloatWord(duration)); }

int32_t Mvs_CanStopFacing(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t TeamPlay_ReserveArea(const VECTOR4* centre, float radius)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(centre), StandIn_FloatWord(radius));
    // The fallback is -1, which leaves 0 usable as a reservation id.
    return static_cast<int32_t>(StandIn_AnswerOr("TeamPlay_ReserveArea", -1));
}
// The id is only logged; it is not matched against an earlier reservation.
void TeamPlay_ReleaseArea(int32_t id) { STANDIN_RECORD(id); }





int32_t GroupAnim_CanStartKind1(COURT_ACTOR* player, SET_PIECE_REQUIREMENT* record)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(record));
    return STANDIN_ANSWER(int32_t);
}
int32_t GroupAnim_CanStartKind2(COURT_ACTOR* player, SET_PIECE_REQUIREMENT* record)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(record));
    return STANDIN_ANSWER(int32_t);
}
float GroupAnim_Spread(const int32_t* first, const int32_t* second, float a, float b)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(first), reinterpret_cast<intptr_t>(second), StandIn_FloatWord(a), StandIn_FloatWord(b));
    // Same convention as Scene_Evaluate: unset gives the largest float, while a set 0 is a spread
    // of 0.0.
    const intptr_t set = StandIn_AnswerOr("GroupAnim_Spread", -1);
    return set == -1 ? FLT_MAX : StandIn_WordFloat(set);
}
int32_t GroupAnim_StartSetPiece(SET_PIECE_REQUIREMENT* record, int32_t kind, int32_t value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(record), kind, value);
    return STANDIN_ANSWER(int32_t);
}
void Team_NoteStuckHolder(int32_t a, int32_t b) { STANDIN_RECORD(a, b); }
