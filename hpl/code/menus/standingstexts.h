// Static text ids of the standings: the split-record pair, the streak and games-behind forms, the
// conference and division names (the text tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    STANDINGS_TEXT_RECORD = 0x6B402EFFu,         // wins, losses
    STANDINGS_TEXT_WIN_STREAK = 0x8C42B0EDu,     // length
    STANDINGS_TEXT_NONE = 0x633CDDCDu,           // no streak, no gap
    STANDINGS_TEXT_LOSS_STREAK = 0x2CD60D07u,    // length
    STANDINGS_TEXT_GAMES_BEHIND = 0x749E3F33u,   // games behind, a real number
    STANDINGS_TEXT_NO_DIVISION = 0x77098517u,
    STANDINGS_TEXT_BANNER_TITLE = 0x3450A0C1u,
    STANDINGS_TEXT_CONFERENCE_0 = 0x60A9BB15u,
    STANDINGS_TEXT_CONFERENCE_1 = 0xDCD84D71u,
    STANDINGS_TEXT_DIVISION_0 = 0xDA51ACB5u,
    STANDINGS_TEXT_DIVISION_1 = 0xFEEB0BF5u,
    STANDINGS_TEXT_DIVISION_2 = 0x6EF74C73u,
    STANDINGS_TEXT_DIVISION_3 = 0x63624123u,
    STANDINGS_TEXT_DIVISION_4 = 0xD9BD8203u,
    STANDINGS_TEXT_DIVISION_5 = 0x07D44649u,
};
