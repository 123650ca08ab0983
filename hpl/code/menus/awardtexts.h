// Static text ids of the league-news sheets: titles, the ordinal format and its twenty suffixes,
// week labels, the reserve places and the ranking date (the text tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    AWTEXT_ALLSTAR_TITLE = 0x5A0F0001u,
    AWTEXT_PLAYERS_OF_WEEK = 0x5A0F0003u,
    AWTEXT_PLAYERS_OF_MONTH = 0x5A0F0005u,
    AWTEXT_ROOKIES_OF_MONTH = 0x5A0F0007u,
    AWTEXT_POWER_RANKINGS = 0x5A0F0009u,
    AWTEXT_RANKING_DATE = 0x5A0F000Bu,  // date
    AWTEXT_RESERVE = 0x5A0F000Du,       // number
    AWTEXT_ORDINAL = 0x5A0F000Fu,       // number, suffix
    AWTEXT_WEEK_ONE_MONTH = 0x5A0F0011u,   // month, first day, last day
    AWTEXT_WEEK_TWO_MONTHS = 0x5A0F0013u,  // month, first day, month, last day
    AWTEXT_SUFFIX_FIRST = 0x5A0F0101u,     // + 2 x suffix entry 0..19
};
