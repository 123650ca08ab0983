// What the computer's play choice weighs a player by: how much the offence should run through
// him now, which kind of play suits his game, how big he plays, and how well he defends.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

enum : int32_t {
    PLAY_TENDENCY_ISOLATION = 1,
    PLAY_TENDENCY_POST = 2,
    PLAY_TENDENCY_THREE = 3,
    PLAY_TENDENCY_SHOT = 4,
};

// 1 for a player as he usually is; more while he is hot, less while he is cold (by his hot-cold level).
float AI_GetUsageValue(COURT_ACTOR* player);
// His share of the four kinds of play (isolation, post, three, mid-range shot) by the ratings
// each leans on, scaled so that a player who rates alike in all four gives 0.5 for each; 0 for a
// kind outside 1-4.
float AI_GetPlayTendency(COURT_ACTOR* player, int32_t tendency);
// Half his height in cm plus a tenth of his weight in pounds (a size mismatch is some 20 apart);
// the same whether he attacks or defends.
float Mvs_GetSizeValue(COURT_ACTOR* player, int32_t offence);
// His help-defence rating as a fraction, 0 to 1 (0.5 without a game record).
float RosterPlayer_GetDefenceValue(COURT_ACTOR* defender);
