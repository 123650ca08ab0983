// The online area's navigation: its thirteen slide-on bars (what each entry opens or does, and
// when it is hidden or refused), the choice of bar a screen opens, the two selection hooks that
// keep the area's section flags in step with where the user goes, the way in (the main bar's
// online entry) and out (the offline springboard), and the bar shown when an online game is quit.
#pragma once

#include <cstdint>

#include "common/code/menus/online/onlineplayercard.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY_STATE;

// The bars' labels and the area's messages (sample text tables: ONLINENAV_TEXT_FIRST + 2 * n).
enum : uint32_t {
    ONLINENAV_TEXT_FIRST = 0x4F1C2001u,
};
enum ONLINENAV_TEXT : uint32_t {
    ONLINENAV_QUICK_MATCH,
    ONLINENAV_TEAM_MATCH,
    ONLINENAV_MATCH_TYPES,
    ONLINENAV_CUSTOM_MATCH,
    ONLINENAV_LEAGUES,
    ONLINENAV_FEATURES,
    ONLINENAV_UNRANKED_MATCH,
    ONLINENAV_LEADERBOARD,
    ONLINENAV_FRIENDS,
    ONLINENAV_TEAM_CLUB,
    ONLINENAV_LEAVE_ONLINE,
    ONLINENAV_STREET_MATCH,
    ONLINENAV_DUNK_MATCH,
    ONLINENAV_GAME_OPTIONS,
    ONLINENAV_MATCH_SEARCH,
    ONLINENAV_MY_LEAGUES,
    ONLINENAV_INVITATIONS,
    ONLINENAV_JOIN_LEAGUE,
    ONLINENAV_CREATE_LEAGUE,
    ONLINENAV_AVATAR,
    ONLINENAV_MY_CARD_BAR,
    ONLINENAV_MY_CARD,
    ONLINENAV_ONLINE_OPTIONS,
    ONLINENAV_FAQ,
    ONLINENAV_GAME_SETTINGS,
    ONLINENAV_CUSTOM_OPTIONS,
    ONLINENAV_OVERVIEW,
    ONLINENAV_VIP,
    ONLINENAV_STATS,
    ONLINENAV_FEEDBACK,
    ONLINENAV_RATE_OTHERS,
    ONLINENAV_AVAILABILITY,
    ONLINENAV_HIS_AVAILABILITY,
    ONLINENAV_CLOSE,
    ONLINENAV_OWNER,
    ONLINENAV_LIVE_DRAFT,
    ONLINENAV_LEAGUE_TREE,
    ONLINENAV_SCHEDULE,
    ONLINENAV_PLAYOFF_TREE,
    ONLINENAV_BRACKET,
    ONLINENAV_DESK,
    ONLINENAV_TOURNAMENT_DESK,
    ONLINENAV_MANAGE_ROSTER,
    ONLINENAV_MANAGE_PLAYERS,
    ONLINENAV_ADMIN,
    ONLINENAV_STANDINGS,
    ONLINENAV_LEAGUE_STATS,
    ONLINENAV_POWER_RANKING,
    ONLINENAV_VIEW_SETTINGS,
    ONLINENAV_DESK_TITLE_LEAGUE,
    ONLINENAV_DESK_TITLE_OTHER,
    ONLINENAV_EDIT_SCHEDULE,
    ONLINENAV_EDIT_BRACKET,
    ONLINENAV_SCHEDULE_DRAFT,
    ONLINENAV_MANAGE_SCHEDULE,
    ONLINENAV_MANAGE_SETTINGS,
    ONLINENAV_TOURNAMENT_TREE,
    ONLINENAV_LEAVE_VIEW,
    ONLINENAV_LEAVE_VIEW_BACK,
    ONLINENAV_QUIT_GAME,
    ONLINENAV_ONLINE,          // the main bar's entry
    ONLINENAV_NOT_SIGNED_IN,   // its message while the service is not reached
    ONLINENAV_NOT_YET,         // the caption of a screen still to come
    ONLINENAV_QUICK_MATCH_HINT,  // the home's hint under a quick match
    ONLINENAV_ONLINE_TITLE,    // the online pages' title line
    ONLINENAV_TEXTS,
};
constexpr uint32_t OnlineNav_Text(uint32_t index) { return ONLINENAV_TEXT_FIRST + 2u * index; }

// ---- The bars ----
extern const MENU_DEFINITION SlideOnNav_OnlineMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineOptiMatchMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineCustomMatchMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeaguesMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineFeaturesMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineOptionsMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineMyPlayerCardMenu;
extern const MENU_DEFINITION SlideOnNav_OnlinePlayerCardMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeagueHomeMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineLeagueDeskMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineAdminOptionsMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineViewLeagueMenu;
extern const MENU_DEFINITION SlideOnNav_OnlineQuitGameMenu;
// The way out of the online area: its page set-up clears the league flags, re-applies the
// signed-in profiles' controller settings and replaces itself by the quick-start screen.
extern const MENU_DEFINITION OnlineMenu_OfflineSpringboard;

// The screens of the online area still to come: each shows its caption and goes back.
extern const MENU_DEFINITION OnlineTeamM4_Menu;
extern const MENU_DEFINITION League_MyLeaguesMenu;
extern const MENU_DEFINITION OnlineInvitations_LeagueMenu;
extern const MENU_DEFINITION League_JoinLeagueMenu;
extern const MENU_DEFINITION League_CreationMenu;
extern const MENU_DEFINITION OnlineAvatarCreator_Menu;
extern const MENU_DEFINITION OnlineFAQ_Menu;
extern const MENU_DEFINITION OnlineOptions_CustomMatchMenu;
extern const MENU_DEFINITION OnlinePlayerCard_VIPMenuBase;
extern const MENU_DEFINITION OnlinePlayerCard_StatsMenuBase;
extern const MENU_DEFINITION OnlineFeedback_Menu;
extern const MENU_DEFINITION OnlineRateOthers_Menu;
extern const MENU_DEFINITION OnlineAvailability_Menu;
extern const MENU_DEFINITION League_OwnerMenu;
extern const MENU_DEFINITION OnlineLiveDraft_Menu;
extern const MENU_DEFINITION OnlineLeague_ScheduleMenu;
extern const MENU_DEFINITION OnlineAdmin_ManagePlayersMenu;
extern const MENU_DEFINITION LeagueOverall_Standings_Menu;
extern const MENU_DEFINITION OnlinePowerRanking_Menu;
extern const MENU_DEFINITION LeagueMenu_ViewSettings;
extern const MENU_DEFINITION OnlineEditSchedule_Menu;
extern const MENU_DEFINITION OnlineScheduleDraft_Menu;
extern const MENU_DEFINITION OnlineLeague_ManageScheduleMenu;
extern const MENU_DEFINITION LeagueMenu_ManageGameSettings;
extern const MENU_DEFINITION LeagueTree_ScheduleMenu;

// ---- Choosing the bar ----
// The bar that fits the quick-navigation section: none in section 2, the league-view bar while
// that flag is set, the admin or league-home bar in the league sections, the other player's card
// bar in section 11, else the default bar. The pause menus of online games use it too.
void OnlineNav_OpenSectionBar(MENU_CONTROLLER* controller, const MENU_DEFINITION* defaultBar);
// The player-card and feedback screens' bar: none in section 2, the online bar in section 12, else
// the other player's card bar.
void OnlineNav_OpenPlayerCardBar(MENU_CONTROLLER* controller);
// The navigation of every online screen: its button opens the section's bar over the online bar.
extern const struct MENU_NAVIGATION ONLINENAV_NAVIGATION;
// The online pages' fields: "TEXT_PAGE_TITLE" the page's title, "TEXT_PAGE_BANNER" its second
// banner, "TEXT_PAGE_HINT" its page text 12.
extern const struct LAYOUT_CALLBACK_TABLE OnlineNav_PageCallbacks;

// ---- The selection hooks (each runs after the slide-on leave check passed) ----
int32_t OnlineNav_BeforeSelect(MENU_CONTROLLER* controller);
int32_t OnlineNav_AfterSelect(MENU_CONTROLLER* controller);
// The one-shot refusal of the next selection, and the flag set while a quit returns to the
// title (the next selection rebuilds the bar's entries).
void OnlineNav_RefuseNextSelection();
void OnlineNav_SetReturningToTitle(int32_t value);
int32_t OnlineNav_IsReturningToTitle();

// ---- Actions ----
// Online play is refused when the account flags carry 0x80, or 0x200 with an age (bits 24 to 30)
// below 6.
int32_t OnlineNav_IsOnlinePlayPermitted();
int32_t OnlineNav_IsOnlinePlayPermittedFlags(uint32_t accountFlags);
void OnlineNav_GoOffline(MENU_CONTROLLER* controller);
// The main bar's online entry: with the service signed in, the online area opens on its home
// screen (section 8, league mode 4); otherwise a message says why not. Answers 1.
int32_t OnlineNav_EnterOnline(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
// Set while the online area is open (from its entry until it is left).
int32_t OnlineNav_IsInOnlineArea();
// Once a frame: an online area whose service session is lost (and no game on) is left for the
// title page in section 2, as a lost online requirement leaves it.
void OnlineNav_Frame(MENU_CONTROLLER* controller);

// ---- What the pause and game-option screens ask of the online area ----
// Hides the shown online game-settings panel, if one was shown.
void OnlineOptions_HidePanel();
void OnlineOptions_SetPanelShown(int32_t shown);
int32_t OnlineOptions_IsPanelShown();
// The side that paused, on the online pause display once it is set up (-1: none shown).
void OnlinePause_ShowSide(int32_t pad);
void OnlinePause_SetDisplayReady(int32_t ready);
int32_t OnlinePause_GetShownSide();
// A navigation the online area started is still to be carried out (the quit of an online game
// returning to the leaderboard); an online match is being made.
int32_t OnlineMenu_HasPendingNavigation();
int32_t OnlineMenu_IsInProgress();
void OnlineMenu_SetInProgress(int32_t value);

// Forgets the navigation state (start-up and checks).
void OnlineNav_Reset();
