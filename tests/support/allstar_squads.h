// The all-star break's squads as a check reads them: named for their conferences before the game
// (the first squad for the conference of groups 0 to 2), and playing as they were named.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"

// Fills `named` with each squad's players once the calendar named them, each of his squad's
// conference.
inline void AllStarSquads_ExpectNamed(TEAM_RECORD* const squads[2], std::vector<const PLAYER_RECORD*> named[2])
{
    for (int32_t k = 0; k < 2; ++k) {
        ASSERT_NE(squads[k], nullptr);
        ASSERT_GE(squads[k]->playerCount, 5) << "squad " << k << " is named before the game";
        for (int32_t i = 0; i < squads[k]->playerCount; ++i) {
            const PLAYER_RECORD* p = squads[k]->players[i];
            ASSERT_NE(p, nullptr);
            ASSERT_NE(p->team, nullptr);
            EXPECT_EQ(GameMode_GetTeamGroupClass(p->team), 1 - k) << "squad " << k << " slot " << i << " is of its conference";
            named[k].push_back(p);
        }
    }
}

// Each squad played with the players named for it; only a player hurt since the naming makes way.
inline void AllStarSquads_ExpectPlayedAsNamed(TEAM_RECORD* const squads[2], const std::vector<const PLAYER_RECORD*> named[2])
{
    for (int32_t k = 0; k < 2; ++k) {
        int32_t kept = 0;
        for (int32_t i = 0; i < squads[k]->playerCount; ++i)
            kept += std::count(named[k].begin(), named[k].end(), squads[k]->players[i]) > 0 ? 1 : 0;
        EXPECT_GE(kept, squads[k]->playerCount - 2) << "squad " << k << " plays as it was named";
    }
}
