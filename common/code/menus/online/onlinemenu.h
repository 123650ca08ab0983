// The online menus' shared state and exits: the controller the online screens run on, the flags
// the online screens set and the online requirements read (the league mode, the league view, the
// quick-navigation section 18, the page set-up suppression, the reset that unwinds the online
// screens), the requirement lists that follow those flags, the ways out of the online flow (to the
// title page, to the online home, to the blank root) and two drawing helpers.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    ONLINE_SECTION_OFFLINE = 2,
    ONLINE_SECTION_MAIN = 8,
    ONLINE_SECTION_MATCHES = 9,
    ONLINE_SECTION_PLAYER_CARD = 11,
    ONLINE_SECTION_MY_PLAYER_CARD = 12,
    ONLINE_SECTION_LEAGUES = 16,
    ONLINE_SECTION_18 = 18,
    ONLINE_SECTION_LEAGUE_HOME = 19,
    ONLINE_SECTION_LEAGUE_LAST = 25,
    ONLINE_SECTION_VIEW_LEAGUE = 26,
};

// The icon's texture (any package).
constexpr NAME_HASH ONLINE_MENU_ICON_TEXTURE = 0x3E4D5710u;

// What the online flow reaches in the league layer: the running game, the screens it returns to
// and the pause menu. The program fills them at start; an empty field is skipped.
struct ONLINE_MENU_HOOKS {
    int32_t (*isGameActive)();
    void (*endGame)();  // one end step of the running game
    void (*setReturnMenu)(const MENU_DEFINITION* definition);
    void (*resumeFromPause)();
    const MENU_DEFINITION* gameMenu;
    const MENU_DEFINITION* teamSelectMenu;
    const MENU_DEFINITION* streetSelectMenu;
    const MENU_DEFINITION* leaderboardMenu;
    const MENU_DEFINITION* leagueHomeBar;
    const MENU_DEFINITION* myLeaguesMenu;
    const MENU_DEFINITION* viewLeagueMenu;
    const MENU_DEFINITION* pauseMenu;
    // The online area's ways in and out, and the league's bars its own bars open.
    const MENU_DEFINITION* quickStartMenu;
    const MENU_DEFINITION* gameSettingsBar;
    const MENU_DEFINITION* manageRosterBar;
    const MENU_DEFINITION* leagueStatsBar;
    int32_t (*quitStep)(MENU_CONTROLLER* controller);  // the slide-on quit step of the exit mode
    void (*applyControllerSettings)();                  // every signed-in profile's, to its pad
    void (*leaveOnlineGame)();
    void (*installInputFilter)(MENU_CONTROLLER* controller);
    // The match flow behind a quick match: finds, joins or hosts a match of the 12-word
    // description and starts the online game; 0 when none was made.
    int32_t (*startQuickMatch)(MENU_CONTROLLER* controller, const struct ONLINE_MATCH_CRITERIA* description);
    // The lobby's match flows: host a match of the current online settings and publish them
    // (no wait; 1 when hosted); whether a console has joined the hosted match; start the online
    // game of the hosted match; join a listed match by its game id and start its online game
    // (1 when started); give the hosted match up.
    int32_t (*hostMatch)(MENU_CONTROLLER* controller);
    int32_t (*hostedMatchJoined)();
    void (*playHostedMatch)(MENU_CONTROLLER* controller);
    int32_t (*joinMatch)(MENU_CONTROLLER* controller, uint64_t gameId);
    void (*withdrawMatch)();
    const MENU_DEFINITION* slidersMenu;  // the game sliders' set-up screen
};
void OnlineMenu_SetHooks(const ONLINE_MENU_HOOKS* hooks);  // null: none
const ONLINE_MENU_HOOKS* OnlineMenu_GetHooks();

// ---- Controller and flags ----
// The stored online controller (null until an online screen or flow stores one).
MENU_CONTROLLER* OnlineMenu_GetController();
void OnlineMenu_SetController(MENU_CONTROLLER* controller);
// The stored controller, after storing the main one when none was.
MENU_CONTROLLER* OnlineMenu_EnsureController();

// Set while the user works inside his own online league (sections 19 to 25).
int32_t OnlineMenu_GetModeFlag();
void OnlineMenu_SetModeFlag(int32_t value);
// Set while the user looks at another online league (section 26).
int32_t OnlineMenu_GetLeagueViewFlag();
void OnlineMenu_SetLeagueViewFlag(int32_t value);
void OnlineMenu_SetSection18Flag(int32_t value);
// 1 when the main controller's section is 18, or when the section-18 flag is set outside the
// player-card sections 11 and 12; 0 without a main controller.
int32_t OnlineMenu_IsSection18Mode();
void OnlineMenu_LatchSection18();
void OnlineMenu_UnlatchSection18();
int32_t OnlineMenu_GetSection18Latch();
// While set, the controller's page set-up event (4) is off.
void OnlineMenu_SuppressPageSetup(MENU_CONTROLLER* controller, int32_t value);
int32_t OnlineMenu_IsPageSetupSuppressed();
// Set while the online screens unwind to the title page.
int32_t OnlineMenu_IsResetting();
void OnlineMenu_SetResetting(int32_t value);
// The online-main flag: nothing sets it, so it answers 0.
int32_t OnlineMenu_GetMainFlag();
// The home screen of the online area (null until the program names it).
const MENU_DEFINITION* OnlineMenu_GetLeaderboardMenu();
int32_t OnlineMenu_GetOnlinePad();

// ---- Requirement lists (zero-terminated) and the definitions' list callbacks ----
extern const int32_t OnlineMenu_LeagueList[];
extern const int32_t OnlineMenu_LeagueStatsList[];
extern const int32_t OnlineMenu_BasicList[];
extern const int32_t OnlineMenu_PlayerCardList[];
// The league list inside a league (either flag), else the basic online list.
const int32_t* OnlineMenu_ChallengeRequirements(MENU_CONTROLLER* controller);
// The league list inside a league, else none.
const int32_t* OnlineMenu_PlayerCardRequirements(MENU_CONTROLLER* controller);
// The league statistics list inside a league, else none.
const int32_t* OnlineMenu_StatsRequirements(MENU_CONTROLLER* controller);
// The player-card list in the player-card sections 11 and 12, else none.
const int32_t* OnlineMenu_CardSectionRequirements(MENU_CONTROLLER* controller);

// ---- Flow ----
// Ends every game and leaves the online flow for the title page in section 2; the value of the
// last quick-navigation refresh (0).
int32_t OnlineMenu_ExitToTitle();
// The failed-requirement step (event 39) of the online screens.
void OnlineMenu_OnRequirementFailed(MENU_CONTROLLER* controller);
// The same for the screens that need only the service: a lost service session winds its
// content down and the common requirement is acquired again (its result); another id exits.
int32_t OnlineMenu_OnServiceRequirementFailed(MENU_CONTROLLER* controller);
// Out of the league area to the list of leagues (section 16).
void OnlineMenu_LeaveLeague();
void OnlineMenu_GotoOnlineHome();
void OnlineMenu_EndGameAndGotoOnlineHome();
void OnlineMenu_GotoBlank();
// Street kinds 1 and 2 restart on the street player select, the others on the team select.
void OnlineMenu_RestartMatchFlow(int32_t matchKind);
// Winds down what the online screens left running as the user leaves them (the online ticker,
// the club photos); answers 1.
int32_t OnlineMenu_ResetServices();
void OnlineMenu_PopToBase(MENU_CONTROLLER* controller);
void OnlineMenu_PopOnlineToBase();
void OnlineMenu_PopToGame();
void OnlineMenu_OpenPauseMenu(int32_t pad);
void OnlineMenu_ResumeFromPause();

// ---- Drawing ----
// The lit bars of a latency in milliseconds: 5 below 100, 4 below 125, 3 below 175, 2 below 225,
// 1 below 275, else 0.
int32_t OnlineMenu_SignalBarsLit(int32_t latency);
void OnlineMenu_DrawSignalBars(int32_t latency, float x, float y, float spacing, float height);
void OnlineMenu_DrawIcon(float x, float y, float depth, float scale);

// The empty root the online flow stands on while it is rebuilt.
extern const MENU_DEFINITION OnlineMenu_Blank;

// Forgets the controller and clears every flag (start-up and checks); the hooks stay.
void OnlineMenu_ResetState();
