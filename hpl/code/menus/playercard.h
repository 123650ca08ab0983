// The player card: a cycle of up to twelve page screens about one rostered player, opened from
// every roster, statistics, award and franchise list with the player-card button and closed with
// back or the same button, which returns to the caller's list where it was. Which pages are in the
// cycle depends on the league mode, whether a game is loaded, the player's flags and contract and
// the shown team. The pages' rows are computed here; the layouts draw them.
#pragma once

#include <cstdint>

#include "common/code/menus/menupage.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PLAYER_CARD_SLOTS = 12,
    PLAYER_CARD_CAREER_ROWS = 23,
    PLAYER_CARD_VISIBLE_BARS = 4,
    PLAYER_CARD_ATTRIBUTES = 28,
    PLAYER_CARD_TENDENCIES = 16,
    PLAYER_CARD_GRADE_ROWS = 8,
    PLAYER_CARD_CAREER_COLUMNS = 28,
    PLAYER_CARD_AWARD_KINDS = 14,
    PLAYER_CARD_AWARD_SEASONS = 22,
    PLAYER_CARD_NO_SPLIT = -1,
};

// The page slots in cycle order.
enum PLAYER_CARD_SLOT : int32_t {
    CARD_ROLE = 0,
    CARD_AMBITION = 1,
    CARD_CAREER_STATS = 2,
    CARD_ATTRIBUTES = 3,
    CARD_SKILL_GRAPHS = 4,
    CARD_TENDENCIES = 5,
    CARD_AWARD_HISTORY = 6,
    CARD_BIO = 7,
    CARD_CONTRACT = 8,
    CARD_CAREER_HIGHS = 9,
    CARD_CAREER_SEASON_HIGHS = 10,
    CARD_RECENT_GAMES = 11,
};

struct PLAYER_CARD_PAGE {
    const MENU_DEFINITION* screen;
    uint32_t titleText;
};

// The page cycle the engine's page steps move through, wrapping both ways.
struct PLAYER_CARD_CYCLE {
    int32_t current;
    int32_t count;
    PLAYER_CARD_PAGE entries[PLAYER_CARD_SLOTS];
};

struct PLAYER_CARD_STATE {
    PLAYER_RECORD* player;
    TEAM_RECORD* team;
    TEAM_RECORD* nextTeam;
    int32_t savedStatsSwitch;
    int32_t careerRowCount;
    int32_t careerSplits[PLAYER_CARD_CAREER_ROWS];
    PAGE_SNAPSHOT callerPosition;  // the opening screen's list, restored when the card closes
    int32_t franchisePagesHidden;
    int32_t scroll;  // the bar pages' first row
    int32_t open;
    PLAYER_CARD_CYCLE cycle;
};

const PLAYER_CARD_STATE* PlayerCard_GetState();
PLAYER_RECORD* PlayerCard_GetPlayer();
TEAM_RECORD* PlayerCard_GetTeam();
void PlayerCard_SetNextTeam(TEAM_RECORD* team);
void PlayerCard_SetFranchisePagesHidden(int32_t hidden);

// Openers. The player of the *Selected forms is the item under the focused list's cursor.
void PlayerCard_OpenSelected(MENU_CONTROLLER* controller);
void PlayerCard_OpenSelectedWithTeam(MENU_CONTROLLER* controller, TEAM_RECORD* team);
void PlayerCard_OpenSelectedForRosterTeam(MENU_CONTROLLER* controller);
void PlayerCard_OpenSelectedNoTeam(MENU_CONTROLLER* controller);
void PlayerCard_OpenForPlayer(MENU_CONTROLLER* controller, PLAYER_RECORD* player);
// Shows the player (and the team) and pushes the first page; 0 when the card does not open (no
// player, or a position above 4).
int32_t PlayerCard_Open(MENU_CONTROLLER* controller, PLAYER_RECORD* player, TEAM_RECORD* team);
// Pops the page on top and restores the caller's list position.
void PlayerCard_Close(MENU_CONTROLLER* controller);
// Rebuilds the cycle for the shown player and team.
void PlayerCard_BuildCycle();
// Steps the cycle (by +1 or -1, wrapping) and replaces the page on top with the new current one.
void PlayerCard_StepPage(MENU_CONTROLLER* controller, int32_t step);
// 1 when the slot's page is in the cycle.
int32_t PlayerCard_HasPage(int32_t slot);

// ---- Career statistics ----
// Rebuilds the season rows (splits 15 to 36 that hold a value in any column, then the career
// split 14 when there is a season row and the statistics switch is on the regular season).
int32_t PlayerCard_BuildCareerRows();
int32_t PlayerCard_GetCareerSplit(int32_t row);  // PLAYER_CARD_NO_SPLIT past the end
float PlayerCard_CareerCell(int32_t row, int32_t column);
// The season label (the career text, a current-season text, or years Y and (Y + 1) mod 100).
TEXT_HANDLE PlayerCard_SeasonLabel(int32_t row);
// The teams of a row's season: 0, 1 or 2 of them; a reference that is not one of the roster's
// teams counts as none.
int32_t PlayerCard_SeasonTeams(int32_t row, TEAM_RECORD* out[2]);
TEXT_HANDLE PlayerCard_SeasonTeamText(int32_t row);

// ---- Attribute and tendency bars ----
int32_t PlayerCard_BarCount(int32_t slot);  // the rows of the Attributes or Tendencies page
void PlayerCard_Scroll(int32_t step);        // keeps the offset within 0 .. count - 4
void PlayerCard_Wheel(int32_t wheel);        // a negative value scrolls down
int32_t PlayerCard_GetScroll();
float PlayerCard_ScrollBarPosition();
int32_t PlayerCard_BarRating(int32_t slot, int32_t row);  // the rating id of a row
float PlayerCard_BarValue(int32_t slot, int32_t value);   // a rating value as a bar of 0..1
// 1 when the player's own values are shown (not hidden by franchise scouting).
int32_t PlayerCard_ValuesVisible();

// ---- Award history and biography ----
int32_t PlayerCard_CountAwardRows();
int32_t PlayerCard_AwardRowField(int32_t row);  // the season-history award field of a row, -1 past the end
int32_t PlayerCard_AwardCount(int32_t field);
// The end years of the seasons in which the award was won, newest first; the count written.
int32_t PlayerCard_AwardYears(int32_t field, int32_t* years, int32_t capacity);
int32_t PlayerCard_CountBioLines();
TEXT_HANDLE PlayerCard_BioLine(int32_t line);

// ---- Contract ----
// The colour of a year row of the contract table (0 keeps the default) and whether it is shown.
uint32_t PlayerCard_ContractYearColour(int32_t row);
int32_t PlayerCard_ContractYearVisible(int32_t row);

extern const MENU_DEFINITION PlayerCardMenu_Role;
extern const MENU_DEFINITION PlayerCardMenu_PlayerAmbition;
extern const MENU_DEFINITION PlayerCardMenu_CareerStats;
extern const MENU_DEFINITION PlayerCardMenu_Attributes;
extern const MENU_DEFINITION PlayerCardMenu_SkillGraphs;
extern const MENU_DEFINITION PlayerCardMenu_Tendencies;
extern const MENU_DEFINITION PlayerCardMenu_AwardHistory;
extern const MENU_DEFINITION PlayerCardMenu_Bio;
extern const MENU_DEFINITION PlayerCardMenu_Contract;
extern const MENU_DEFINITION PlayerCardMenu_CareerHighs;
extern const MENU_DEFINITION PlayerCardMenu_CareerSeasonHighs;
extern const MENU_DEFINITION PlayerCardMenu_RecentGames;
