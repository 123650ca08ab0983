// Static text ids of the franchise's draft, lottery, scouting, role, automation, development,
// training, goal, camp and off-season screens (the text tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    // The draft.
    DRAFT_TEXT_CLOCK = 0x5B2D0001u,               // minutes, seconds
    DRAFT_TEXT_ON_CLOCK = 0x5B2D0003u,            // team name
    DRAFT_TEXT_CLOCK_WARNING = 0x5B2D0005u,
    DRAFT_TEXT_TIME_UP = 0x5B2D0007u,
    DRAFT_TEXT_COMPUTER_PICKING = 0x5B2D0009u,
    DRAFT_TEXT_COMPLETE = 0x5B2D000Bu,
    DRAFT_TEXT_ASK_COMPUTER_FINISH = 0x5B2D000Du,
    DRAFT_TEXT_ASK_PICK = 0x5B2D000Fu,            // player name, team name
    DRAFT_TEXT_PICK = 0x5B2D0011u,                // round, pick, team name
    DRAFT_TEXT_UNDRAFTED = 0x5B2D0013u,
    // The lottery.
    LOTTERY_TEXT_ODDS_ROW = 0x5B2D0021u,          // number, team name, per cent
    LOTTERY_TEXT_COUNTDOWN_ROW = 0x5B2D0023u,     // number, team name
    LOTTERY_TEXT_RESULT_ROW = 0x5B2D0025u,        // number, team name
};
