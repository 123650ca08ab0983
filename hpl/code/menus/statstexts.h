// Static text ids of the statistics screens: the value forms of the team comparison and the
// statistics frame, the comparison rows' labels and the rating placeholder (the text tables hold
// the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    STATS_TEXT_NUMBER = 0x3B1C0A01u,       // a whole number
    STATS_TEXT_DECIMAL = 0x3B1C0A03u,      // a real number with one decimal
    STATS_TEXT_PAIR = 0x3B1C0A05u,         // made, attempted
    STATS_TEXT_TIME = 0x3B1C0A07u,         // hours, minutes, seconds
    STATS_TEXT_FRACTION_FULL = 0x3B1C0A09u,  // a share of one or more
    STATS_TEXT_FRACTION_NONE = 0x3B1C0A0Bu,  // a share of nothing
    STATS_TEXT_NO_RATING = 0x3B1C0A0Du,    // a rating too small to show
    STATS_TEXT_PERCENT = 0x3B1C0A0Fu,      // a whole per cent
    STATS_TEXT_TEAM_NAME = 0x3B1C0A11u,    // the team, as its full name
    STATS_TEXT_LABEL_FG = 0x3B1C0A13u,     // the pair rows' own labels
    STATS_TEXT_LABEL_3P = 0x3B1C0A15u,
    STATS_TEXT_LABEL_FT = 0x3B1C0A17u,
    STATS_TEXT_ROW_LABEL_FIRST = 0x3B1C0B01u,  // + 2 x row: the comparison rows' labels, rows 0..22
    STATS_TEXT_GAME_STATS_TITLE = 0x3B1C0C01u,
    STATS_TEXT_GAME_CAST_TITLE = 0x3B1C0C03u,
};

enum : uint32_t {
    STATS_TEXT_TWO_SEASONS = 0x3B1C0C05u,  // first year, second year's last two digits
};

enum : uint32_t {
    STATS_TEXT_NOT_QUALIFIED = 0x3B1C0C07u,   // a leader cell of a player who does not qualify
    STATS_TEXT_PERCENT_DECIMAL = 0x3B1C0C09u, // a per cent with one decimal
    STATS_TEXT_TEAM_STATS_TITLE = 0x3B1C0D01u,
    STATS_TEXT_PLAYOFF_WATCH_TITLE = 0x3B1C0D03u,
    STATS_TEXT_STREAKS_TITLE = 0x3B1C0D05u,
    STATS_TEXT_PLAYER_STATS_TITLE = 0x3B1C0D07u,
    STATS_TEXT_LAST_YEAR_TITLE = 0x3B1C0D09u,
    STATS_TEXT_ADVANCED_TITLE = 0x3B1C0D0Bu,
    STATS_TEXT_LEADERS_TITLE = 0x3B1C0D0Du,
    STATS_TEXT_ROOKIE_WATCH_TITLE = 0x3B1C0D0Fu,
    STATS_TEXT_EFFICIENCY_TITLE = 0x3B1C0D11u,
    STATS_TEXT_PURE_POINT_TITLE = 0x3B1C0D13u,
    STATS_TEXT_TRUE_SHOOTING_TITLE = 0x3B1C0D15u,
    STATS_TEXT_AWARD_TITLE_FIRST = 0x3B1C0E01u,  // + 2 x award kind 0..14
    STATS_TEXT_AWARD_BROWSE = 0x3B1C0E41u,
    STATS_TEXT_AWARD_BROWSE_CARD = 0x3B1C0E43u,
    STATS_TEXT_AWARD_CONTINUE = 0x3B1C0E45u,
    STATS_TEXT_COACH_CAPTION = 0x3B1C0E47u,
    STATS_TEXT_EXECUTIVE_CAPTION = 0x3B1C0E49u,
    STATS_TEXT_STAFF_NOTE = 0x3B1C0E4Bu,
    STATS_TEXT_STAFF_NAME = 0x3B1C0E4Du,     // the person
    STATS_TEXT_FINALS_MESSAGE = 0x3B1C0E4Fu,
    STATS_TEXT_BALLOT_TITLE = 0x3B1C0D17u,
    STATS_TEXT_BALLOT_POSITION_FIRST = 0x3B1C0F01u,  // + 2 x position 0..4: the ballot's column headers
    STATS_TEXT_BALLOT_TEAM = 0x3B1C0F0Bu,
};
