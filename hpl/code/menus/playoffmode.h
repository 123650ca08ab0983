// The playoffs mode's screens: the seeding screen where the user chooses the 16 teams and the ones
// he controls, the playoff tree with the series results, the mode's entry screen, and the
// tournament's entry screen. The tree and the seeding screen draw through the bracket view; the
// series table, schedule and day loop are the game modes'.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct SCHEDULE_GAME;
struct TEAM_RECORD;

enum : int32_t {
    PLAYOFF_HALVES = 2,
    PLAYOFF_PLACES = 8,
    PLAYOFF_FIRST_ROUND_SLOT = 7,  // bracket slots 7-14 are the first round
    PLAYOFF_TEAM_KIND_MASK = 5,
    PLAYOFF_NO_PLACE = -1,
};

// Message texts.
enum : uint32_t {
    PLAYOFF_TEXT_NO_USER_TEAM = 0xB7AF1B4Fu,
    PLAYOFF_TEXT_ACCEPT = 0x7F5FDCB3u,
    PLAYOFF_TEXT_USER_CHAMPION = 0xB05DAAD1u,
    PLAYOFF_TEXT_USER_FINAL_LOSS = 0x506CE3EFu,
    PLAYOFF_TEXT_CHAMPION = 0xA36B9C1Bu,
    PLAYOFF_TEXT_USER_ELIMINATED = 0x5040FB39u,
    PLAYOFF_TEXT_DAY_TITLE = 0xB3C4F043u,      // round name, day of the round
    PLAYOFF_TEXT_SCORE = 0x6B4E1D51u,          // two totals
    PLAYOFF_TEXT_NO_SCORE = 0xF58B7A35u,
    PLAYOFF_TEXT_SERIES_WINS = 0x3C84404Bu,    // one number
    // The marks the tree's name fields carry, one per side: the pointer finds a slot's side by them.
    PLAYOFF_TREE_MARK_TOP = 0x31E83A9Bu,
    PLAYOFF_TREE_MARK_BOTTOM = 0xA8E16B21u,
};

// The round names, first round to finals.
inline constexpr uint32_t PLAYOFF_ROUND_NAME_TEXTS[4] = {0xDBA3F23Bu, 0x7A557071u, 0x2C7F8E65u, 0x2C517855u};

// Row styles of the daily view.
enum : int32_t {
    PLAYOFF_DAY_ROW_OPEN = 0,
    PLAYOFF_DAY_ROW_MARKED = 1,  // the user plays it
    PLAYOFF_DAY_ROW_PLAYED = 2,
};

struct PLAYOFF_SEEDING_ENTRY {
    int32_t user;  // the user controls this place's team
    TEAM_RECORD* team;
    int32_t division;  // copied from the default team at reset; kept when the team is replaced
};

struct PLAYOFF_SEEDING {
    PLAYOFF_SEEDING_ENTRY places[PLAYOFF_HALVES][PLAYOFF_PLACES];
};

// The roster team ids of the default places, half 0 then half 1.
extern const uint16_t PLAYOFF_DEFAULT_TEAM_IDS[PLAYOFF_HALVES][PLAYOFF_PLACES];

PLAYOFF_SEEDING* PlayoffSeeding_Get();
// Default teams (found by id; a missing id takes the half's first eligible team not yet placed,
// none when there is none), every user flag 0.
void PlayoffSeeding_Reset();
// The 16 places as the league mode's bracket places and a new playoffs.
void PlayoffSeeding_Apply();
// Whether the team may take a place of the half: a team of the list's kinds, of kind 3 in either
// half, any other only in its conference's half.
int32_t PlayoffSeeding_IsEligible(const TEAM_RECORD* team, int32_t half);
// The half and place a first-round bracket slot's side shows; 0 for any other slot.
int32_t PlayoffSeeding_PlaceOfSlot(int32_t slot, int32_t side, int32_t* half, int32_t* place);
// The next (step 1) or previous (step -1) eligible team for the selected place, which takes it.
void PlayoffSeeding_ChangeSelected(int32_t step);
// Inverts user control of the team on the selected side of the selected first-round game.
void PlayoffSeeding_ToggleSelectedUser();
// Accept: a message when no user team was chosen, else the question and, on yes, the mode's start.
void PlayoffSeeding_Accept(MENU_CONTROLLER* controller);

// The tree from the series table: teams, names, seeds, wins; the champion and elimination
// messages, each once.
void PlayoffTree_Fill(MENU_CONTROLLER* controller);
// The same cells without the messages: -1 when the bracket has teams, else 0.
int32_t Playoffs_FillBracketView();
// The seeded teams' small logos into the logo slots of the tree.
void PlayoffTree_LoadLogos();
// The selected slot's round and series; 0 for a slot outside the tree.
int32_t PlayoffTree_SlotSeries(int32_t slot, int32_t* round, int32_t* series);
// The tree's advance through the selected round, or its series' box scores.
void PlayoffTree_Advance(MENU_CONTROLLER* controller);
void PlayoffsTree_ShowSeriesBoxScores(MENU_CONTROLLER* controller);
void PlayoffTree_SaveCheck(MENU_CONTROLLER* controller);
int32_t PlayoffTree_IsChampionAnnounced();
int32_t PlayoffTree_IsTracked(int32_t leagueIndex);

// The tree's pointer: the name fields of the 15 slots made pickable (once the layout is up), the
// slot and side under the pointer selected when it may be, and a click sent on as confirm.
void PlayoffsTree_MarkNodes();
// 1 when the selection moved to the slot and side under the pointer.
int32_t PlayoffsTree_HoverSlot(MENU_CONTROLLER* controller, int32_t allowIncomplete);
void PlayoffsTree_PointerClick(MENU_CONTROLLER* controller);

// The daily view: the games of the shown day, paged by days with games.
// The shown day from the selected tree slot's series; an empty calendar stops the search.
void PlayoffDay_Choose();
int32_t PlayoffDay_CountRows();
SCHEDULE_GAME* PlayoffDay_GetRow(int32_t row);
int32_t PlayoffDay_GetCursor();
void PlayoffDay_SetCursor(int32_t row);
int32_t PlayoffDay_RowStyle(const SCHEDULE_GAME* game);
// New handles the caller releases: the two totals (the no-score text while both are 0), the
// series wins of the away team (columns above 3) or the home team, and the round and its day.
TEXT_HANDLE DailyView_GetScoreText(const SCHEDULE_GAME* game);
TEXT_HANDLE DailyView_GetSeriesWinsText(const SCHEDULE_GAME* game, int32_t column);
TEXT_HANDLE DailyView_GetHeaderText(PACKED_DATE date);
void PlayoffDay_ToggleRow(int32_t row);
void PlayoffDay_SimulateToSelected(MENU_CONTROLLER* controller);
// The selected game's home team's games of its round, the last played shown first.
void DailyView_ShowSeriesBoxScores(MENU_CONTROLLER* controller);

// The tournament's set-up list: a row per tournament team with its user.
int32_t TournamentSetup_CountRows();
// Replaces the row's team by the next (step 1) or previous roster team not in the tournament; the
// row keeps its user flag. 0 when there is none.
int32_t TournamentSetup_ChangeTeam(int32_t row, int32_t step);
void TournamentSetup_ToggleUser(int32_t row);
int32_t TournamentSetup_GetCursor();
void TournamentSetup_SetCursor(int32_t row);

extern const MENU_DEFINITION PlayoffModeMenu_Main;
extern const MENU_DEFINITION PlayoffModeMenu_DailyView;
extern const MENU_DEFINITION TournamentMenu_CustomizeLeague;
extern const MENU_DEFINITION PlayoffModeMenu_CustomizeLeague;
extern const MENU_DEFINITION PlayoffModeMenu_Tree;
extern const MENU_DEFINITION TournamentMenu_Main;

// Fills the save data's slots for the tournament's and playoffs' screens.
void PlayoffMode_InstallSaveSlots();
