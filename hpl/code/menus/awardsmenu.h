// The league-news sheets of the franchise and season modes in the web-portal look: the all-star
// squads, the players of the week, the players and rookies of the month and the power rankings,
// each under its own name and under the portal's, with the labels their rows show.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    ALLSTAR_SQUADS = 2,
    ALLSTAR_PLACES = 12,
    ALLSTAR_STARTERS = 5,
    ALLSTAR_TEAM_VALUE = 5,  // the squads' team values: 5 and 6
    AWARD_WEEK_ROWS = 25,
    AWARD_MONTH_ROWS = 6,
    AWARD_LIST_VIEWS = 3,  // players of the week, players of the month, rookies of the month
    ORDINAL_SUFFIXES = 20,
};

// The suffix entry of an ordinal: 11, 12 and 13 (and every number whose last two digits are below
// 20) have their own; the rest go by the last digit.
int32_t Text_GetOrdinalSuffix(int32_t number);
TEXT_HANDLE* Text_MakeOrdinal(TEXT_HANDLE* out, int32_t number);

// Week n of the season (0-based) from the first scheduled game: the first week ends on its
// Saturday, later weeks run Sunday to Saturday.
void AwardList_GetWeek(PACKED_DATE firstGame, int32_t week, PACKED_DATE* start, PACKED_DATE* end);
// The week's label: one month name with both days, or both month names when it spans two.
TEXT_HANDLE* AwardList_WeekLabel(TEXT_HANDLE* out, PACKED_DATE firstGame, int32_t week);
// The calendar month (0-11) of a monthly row: the season's months from November on.
int32_t AwardList_MonthOfRow(int32_t row);
TEXT_HANDLE* AwardList_MonthLabel(TEXT_HANDLE* out, int32_t row);
// The sheet's title by the focused list's view (0..2).
void AwardList_SetTitle(MENU_CONTROLLER* menu, int32_t view);

// The all-star table: filled on open from the two squads.
struct ALLSTAR_PLACE {
    PLAYER_RECORD* player;
    TEAM_RECORD* team;  // his own team
};
void AllStar_Fill();
const ALLSTAR_PLACE* AllStar_GetPlace(int32_t squad, int32_t place);
// A place's label: the position of places 0..4, the reserve number of the rest.
TEXT_HANDLE* AllStar_PlaceText(TEXT_HANDLE* out, int32_t place);

// Page text 19: the date of the ranking.
void PowerRankings_SetDate(MENU_CONTROLLER* menu);
void PowerRankings_OnPageSetUp(MENU_CONTROLLER* menu);

enum : int32_t { POWER_RANKINGS_DATE_TEXT = 19 };

extern const MENU_DEFINITION FranchiseMenu_AllStarTeam;
extern const MENU_DEFINITION FranchiseMenu_AllStarTeam_HPLdotcom;
extern const MENU_DEFINITION FranchiseMenu_PlayersOfWeek;
extern const MENU_DEFINITION FranchiseMenu_PlayersOfWeek_HPLdotcom;
extern const MENU_DEFINITION FranchiseMenu_PlayersOfMonth;
extern const MENU_DEFINITION FranchiseMenu_PlayersOfMonth_HPLdotcom;
extern const MENU_DEFINITION FranchiseMenu_RookiesOfMonth;
extern const MENU_DEFINITION FranchiseMenu_RookiesOfMonth_HPLdotcom;
extern const MENU_DEFINITION FranchiseMenu_PowerRankings;
extern const MENU_DEFINITION FranchiseMenu_PowerRankings_HPLdotcom;
