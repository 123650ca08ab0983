#include "common/code/standins/gameplay.h"

#include <cstdint>

#include "common/code/standins/standin.h"

COURT_ACTOR* Game_GetBallHolder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

int32_t Player_GetSideBits(const GAME_PLAYER* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

float Gameplay_GetTime()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

const INJURY_TYPE_ROW* Injury_GetTypeRow(int32_t type)
{
    STANDIN_RECORD(type);
    const INJURY_TYPE_ROW* rows = STANDIN_ANSWER(const INJURY_TYPE_ROW*);
    return rows != nullptr ? rows + type : nullptr;
}

void Energy_SetRateFactor(float factor) { STANDIN_RECORD(StandIn_FloatWord(factor)); }

int32_t AI_TuneRating46(PLAYER_GAME_RECORD* record)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(record));
    return STANDIN_ANSWER(int32_t);
}

float AI_RatingToShotPercent(int32_t range, int32_t rating)
{
    STANDIN_RECORD(range, rating);
    return StandIn_WordFloat(StandIn_Answer(__func__));
}
