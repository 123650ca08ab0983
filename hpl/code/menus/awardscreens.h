// The season award screens: the award card (the season's award winners one page a kind), the
// all-league, all-defensive and all-rookie selections, the award races, the coach and executive
// awards and the finals' most valuable player, and the online league's springboard to the card.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    AWARD_CARD_PAGES = 5,       // kinds 0..4
    AWARD_SELECTION_PAGES = 7,  // kinds 5..11
    AWARD_STAFF_PAGES = 2,      // kinds 12 and 13
};

struct AWARD_PAGE {
    int32_t kind;
    uint32_t title;
};

struct AWARD_SCREEN_STATE {
    const AWARD_PAGE* table;  // the pages the screen steps through
    int32_t pages;
    int32_t index;            // the page shown
    PLAYER_RECORD* player;    // the card's winner
    TEAM_RECORD* team;
    PLAYER_RECORD* listed[5]; // a list screen's non-empty players
    TEAM_RECORD* listedTeams[5];
    int32_t listedCount;
    STAFF_RECORD* staff;
    TEAM_RECORD* staffTeam;
};

extern const AWARD_PAGE AWARD_SEASON_TABLE[AWARD_CARD_PAGES];
extern const AWARD_PAGE AWARD_ONLINE_TABLE[AWARD_CARD_PAGES + 3];
extern const AWARD_PAGE AWARD_SELECTION_TABLE[AWARD_SELECTION_PAGES];
extern const AWARD_PAGE AWARD_STAFF_TABLE[AWARD_STAFF_PAGES];

AWARD_SCREEN_STATE* AwardScreen_GetState();
// The page's kind: the table's, or the first page's when the index is outside the table.
int32_t AwardScreen_CurrentKind();
// Steps the page, wrapping; the screen's content follows on its next show.
void AwardScreen_Step(int32_t step);
// The content of the page shown: the card's winner, the selection's or race's players, the staff.
void AwardScreen_ShowCard(MENU_CONTROLLER* menu);
void AwardScreen_ShowSelection(MENU_CONTROLLER* menu);
void AwardScreen_ShowRace(MENU_CONTROLLER* menu);
void AwardScreen_ShowStaff(MENU_CONTROLLER* menu);
void AwardScreen_ShowFinalsMVP(MENU_CONTROLLER* menu);
void AwardScreen_Reset();

extern const MENU_DEFINITION PlayerCardMenu_SeasonAwardMenu;
extern const MENU_DEFINITION PlayerAward_TeamSelections;
extern const MENU_DEFINITION PlayerAward_AwardRaces;
extern const MENU_DEFINITION PlayerAward_StaffAward;
extern const MENU_DEFINITION PlayerCardMenu_FinalsMVP;
extern const MENU_DEFINITION PlayerCardMenu_FinalsMVP_Playoffs;
extern const MENU_DEFINITION PlayerCardMenu_OnlineLeagueSeasonAwardsSpringboard;
