#include "common/code/arena/streetgame.h"

#include "common/code/gamemodes/gamesettings.h"

const int32_t STREET_GAME_POINT_LIST[STREET_GAME_POINTS] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 31, 41};

namespace {

int32_t Step(int32_t by)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    const int32_t before = s->streetGamePoint;
    const int32_t i = (StreetGame_GamePointIndex(before) + by + STREET_GAME_POINTS) % STREET_GAME_POINTS;
    s->streetGamePoint = STREET_GAME_POINT_LIST[i];
    return s->streetGamePoint != before ? 1 : 0;
}

}  // namespace

int32_t StreetGame_GamePointIndex(int32_t gamePoint)
{
    if (gamePoint <= STREET_GAME_POINT_LIST[0]) return 0;
    for (int32_t i = 0; i < STREET_GAME_POINTS; ++i)
        if (STREET_GAME_POINT_LIST[i] >= gamePoint) return i;
    return STREET_GAME_POINTS - 1;
}

int32_t StreetGame_GetGamePoint() { return GameSettings_GetRecord()->streetGamePoint; }
int32_t StreetGame_NextGamePoint() { return Step(1); }
int32_t StreetGame_PrevGamePoint() { return Step(-1); }
int32_t StreetGame_GetMinGamePoint() { return STREET_GAME_POINT_LIST[0]; }
int32_t StreetGame_GetMaxGamePoint() { return STREET_GAME_POINT_LIST[STREET_GAME_POINTS - 1]; }
