// Screens of later issues that the pause, end-of-game and front-end bars open, as placeholder
// definitions: their main handler records the screen's name with each event code.
#pragma once

#include <cstdint>

struct MENU_DEFINITION;

extern const MENU_DEFINITION HighlightReelMenu;
extern const MENU_DEFINITION InsiderM4Menu;
extern const MENU_DEFINITION ContentUploadMenu_GameSliders;
extern const MENU_DEFINITION SlideOnNav_M4ShareMenu_GameSlidersDownload;
extern const MENU_DEFINITION ContentUploadMenu_Roster;
extern const MENU_DEFINITION SlideOnNav_M4ShareMenu_RosterDownload;
extern const MENU_DEFINITION LeagueTrade_OffersMenu;
extern const MENU_DEFINITION LeagueTrade_PendingMenu;
extern const MENU_DEFINITION FranchiseMenu_SignRookieRoster;
extern const MENU_DEFINITION FranchiseMenu_UpcomingFreeAgents;
extern const MENU_DEFINITION FranchiseMenu_Scout_MockDraft;
extern const MENU_DEFINITION TeamStats_TeamComparisonMenu;
extern const MENU_DEFINITION TeamStats_DivisionStandingsLastYearMenu;
extern const MENU_DEFINITION TeamStats_PlayoffWatchMenu_HPLdotcom;
extern const MENU_DEFINITION TeamStats_DivisionStandingsLastYearMenu_HPLdotcom;

struct MENU_CONTROLLER;
struct SCHEDULE_GAME;
// The box-score list of the given games (start -1: the last), recorded with its count and start.
void BoxScore_ShowGames(MENU_CONTROLLER* controller, SCHEDULE_GAME** games, int32_t count, int32_t start);
