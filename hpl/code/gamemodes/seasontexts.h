// Static text ids of the season's day loop: its progress messages and the play-or-simulate popup
// (the text tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    SEASON_TEXT_SIMULATING = 0x5E450001u,
    SEASON_TEXT_GAME_SETTLED = 0x5E450003u,
    SEASON_TEXT_ASK_FORMAT = 0x5E450005u,  // {0} the home side, {1} the away side
    SEASON_TEXT_HOME_SIDE = 0x5E450007u,   // {0} the team's name, {1} its number
    SEASON_TEXT_AWAY_SIDE = 0x5E450009u,
    SEASON_TEXT_PLAY = 0x5E45000Bu,
    SEASON_TEXT_SIMULATE = 0x5E45000Du,
    SEASON_TEXT_WATCH = 0x5E45000Fu,
    SEASON_TEXT_SIMULATE_ALL = 0x5E450011u,
    SEASON_TEXT_ADVANCE_TO_ROUND = 0x5E450013u,
    SEASON_TEXT_ADVANCE_THROUGH_ROUND = 0x5E450015u,
    SEASON_TEXT_CANCEL = 0x5E450017u,
    SEASON_TEXT_NO_TEAM = 0x5E450019u,
    SEASON_TEXT_ASK_SIMULATE_DAY = 0x5E45001Bu,
};
