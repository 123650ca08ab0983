// League players beyond the seat lists: the league holder (an object that carries a league
// handle) and the attribute entries of the players of its league.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

struct LEAGUE_HOLDER {
    uint32_t league = 0;
    LEAGUEDATA_PLAYER_ATTRIBLIST attributes;
};

// One attribute entry per player of the holder's league, every attribute byte 0; in the online
// league mode each player's development step runs before his entry is made.
void LeagueAttributes_Build(LEAGUE_HOLDER* holder);

// The development step is the league project's: the program fills the slot at start (null: the
// players stay as they are).
struct PLAYER_RECORD;
typedef void (*LEAGUE_DEVELOP_FN)(PLAYER_RECORD* player);
void LeagueAttributes_SetDevelopStep(LEAGUE_DEVELOP_FN step);
