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
    // The injury popup: {0} the player, {1} his team, {2} the injury, {3} its days, {4} the note.
    INJURY_TEXT_ASK = 0x5E45001Du,
    INJURY_TEXT_ASK_IN_GAME = 0x5E45001Fu,
    INJURY_TEXT_PLAYS_THROUGH = 0x5E450021u,
    INJURY_TEXT_OUT = 0x5E450023u,
    INJURY_TEXT_KEEP = 0x5E450025u,
    INJURY_TEXT_AUTO = 0x5E450027u,
    INJURY_TEXT_ROTATION = 0x5E450029u,
    INJURY_TEXT_NEVER_ASK = 0x5E45002Bu,
    INJURY_TEXT_LATER = 0x5E45002Du,
    // The fantasy draft's screen and popups.
    DRAFT_TEXT_TITLE = 0x5E45002Fu,
    DRAFT_TEXT_ROUND = 0x5E450031u,          // {0} the round
    DRAFT_TEXT_ANNOUNCE = 0x5E450033u,       // {0} the round, {1} the team, {2} the player
    DRAFT_TEXT_CONFIRM = 0x5E450035u,        // {0} the team, {1} the player
    DRAFT_TEXT_CONFIRM_NAMED = 0x5E450037u,  // {0} the given name, {1} the team, {2} the player
    DRAFT_TEXT_VIEW_POOL = 0x5E450039u,
    DRAFT_TEXT_ASK_AUTO = 0x5E45003Bu,
    DRAFT_TEXT_ASK_QUIT = 0x5E45003Du,
    DRAFT_TEXT_POOL = 0x5E45003Fu,
    DRAFT_TEXT_LABEL = 0x5E450041u,          // {0} the team
    DRAFT_TEXT_LABEL_NAMED = 0x5E450043u,    // {0} the given name, {1} the team
};
