/*
 * Builds the online area's slide-on bars from static entry tables, picks the bar that fits the
 * current section and keeps the league flags in step as selections move between sections. State
 * callbacks hide or grey entries by the current league's status and kind, and actions close the
 * bar or change the controller's stack. Entries that lead to league-layer screens start without a
 * target; the bar openers and the entry into the online area fill them from the hooks first. Game
 * mode 4 marks the online area from entry to exit, and the frame step leaves for the title page if
 * the session drops while no game runs.
 */
#include "common/code/menus/online/onlinenav.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineleague.h"
#include "common/code/menus/online/onlinelobby.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/menus/online/onlinequickmatch.h"
#include "common/code/content/contentutil.h"
#include "common/code/shell/gameloop.h"
#include "core/hash.h"

namespace {

// OnlineNav_EnterOnline sets this mode, and OnlineNav_GoOffline and OnlineNav_Frame put 0 back.
// OnlineNav_IsInOnlineArea has no flag of its own and compares the game mode with this value.
constexpr int32_t kOnlineLeagueMode = 4;  // the league mode of the online area
constexpr const char16_t* kCueSelect = u"Ambient: Menu Select";

struct NAV_STATE {
    // Good for a single refusal: OnlineNav_BeforeSelect clears it as it answers 0, so the
    // selection after that passes.
    int32_t refuseNext = 0;
    int32_t returningToTitle = 0;
    int32_t inProgress = 0;
    int32_t panelShown = 0;
    int32_t pauseDisplayReady = 0;
    // A pad number, or -1 while no side is shown.
    int32_t shownSide = -1;
};
NAV_STATE g_nav;

const ONLINE_MENU_HOOKS* Hooks() { return OnlineMenu_GetHooks(); }

// ---- Terms of the state rules ----
uint32_t League() { return OnlineLeague_GetCurrent(); }
// Answers 0 without a current league, as Kind does. Rules that test for a status below 3 therefore
// treat having no league like an early status.
int32_t Status() { return League() != 0 ? OnlineLeague_GetStatus(League()) : 0; }
int32_t Kind() { return League() != 0 ? OnlineLeague_GetType(League()) : 0; }
bool Kind2() { return Kind() == 2; }
bool Status2() { return Status() == 2; }
int32_t Section(MENU_CONTROLLER* c) { return QuickNav_GetSection(c); }
int32_t Stored(MENU_CONTROLLER* c) { return QuickNav_GetStoredSection(c); }
// Both ends count: 19 to 26, so the view of another league belongs to the league sections too.
bool LeagueSection(int32_t s) { return s >= ONLINE_SECTION_LEAGUE_HOME && s <= ONLINE_SECTION_VIEW_LEAGUE; }

// Only sets bits and never clears them, so a rule cannot bring back an entry that something else
// has hidden or greyed. The result is 1 whatever was marked.
int32_t Mark(MENU_ENTRY_STATE* s, bool hide, bool grey = false)
{
    if (hide) s->flags |= MENU_ENTRY_HIDDEN;
    if (grey) s->flags |= MENU_ENTRY_DISABLED;
    return 1;
}
bool Refused() { return OnlineNav_IsOnlinePlayPermitted() == 0; }
int32_t PlayRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, false, Refused()); }
// Hides the entry in every case and also greys it when online play is refused; PlayRule only
// greys.
int32_t HiddenPlayRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, true, Refused()); }
int32_t Hidden(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, true); }
// Stands as the confirm callback of the two availability entries and answers 0, where SelectCue
// and OwnCardCheck answer 1.
int32_t Refuse(MENU_CONTROLLER*, MENU_ENTRY_STATE*) { return 0; }
int32_t SelectCue(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    Menu_PlaySound(kCueSelect);
    return 1;
}

void CloseBar(MENU_CONTROLLER* c)
{
    if (QuickNav_IsOpen(c)) QuickNav_Close(c);
}

// ---- Quick-match actions ----
void OpenQuickMatch(MENU_CONTROLLER* c, const MENU_DEFINITION* match)
{
    CloseBar(c);
    // The leaderboard takes the base position first and the match screen is laid over it, so the
    // leaderboard is what lies beneath. Without a leaderboard the overlay goes on top of whatever
    // the stack holds.
    if (const MENU_DEFINITION* board = OnlineMenu_GetLeaderboardMenu()) Menu_PopToBaseAndReplace(c, board);
    if (match != nullptr) Menu_PushOverlay(c, match);
}
// Each quick-match entry names its record as its target.
int32_t QuickMatch(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s)
{
    // A missing state or entry gives a null target; the controller then still moves to the
    // leaderboard, but no match screen opens.
    OpenQuickMatch(c, s != nullptr && s->entry != nullptr ? s->entry->target : nullptr);
    return 1;
}
int32_t NoAction(MENU_CONTROLLER*, MENU_ENTRY_STATE*) { return 1; }
int32_t GoOffline(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    OnlineNav_GoOffline(c);
    return 1;
}
int32_t CloseAction(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    CloseBar(c);
    return 1;
}

// ---- Leagues and features ----
int32_t HasLeagues(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    uint32_t handles[10];
    // Only the two counts are used. Both calls write into the same buffer, so its contents must
    // not be read as one combined list.
    const int32_t any = OnlineLeague_ListHandles(3, 0, handles) + OnlineLeague_ListHandles(3, 1, handles);
    if (any > 0) Menu_PlaySound(kCueSelect);
    return any > 0 ? 1 : 0;
}
int32_t MyLeagues(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    Menu_PopToBaseAndReplace(c, &League_MyLeaguesMenu);
    return 1;
}
// The exact opposite of MyCardRule: for a stored section of 12 the card's bar is offered, for any
// other section the direct action. One of the two is always hidden, so the card never appears
// twice.
int32_t MyCardBarRule(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s) { return Mark(s, Stored(c) != ONLINE_SECTION_MY_PLAYER_CARD); }
int32_t MyCardRule(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s) { return Mark(s, Stored(c) == ONLINE_SECTION_MY_PLAYER_CARD); }
int32_t OwnCardCheck(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    OnlinePlayerCard_SetTarget(0, u"");
    return 1;
}
int32_t OwnCard(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    CloseBar(c);
    // The section and the history entry are set before the overview page replaces the stack, so
    // both already name the user's own card when the page arrives.
    QuickNav_SetSection(c, ONLINE_SECTION_MY_PLAYER_CARD);
    QuickNav_RecordHistory(c, &SlideOnNav_OnlineMyPlayerCardMenu);
    Menu_PopToBaseAndReplace(c, &OnlinePlayerCard_OverviewMenu);
    return 1;
}
int32_t Faq(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    Menu_PopToBaseAndReplace(c, &OnlineFAQ_Menu);
    return 1;
}

// ---- League home, desk, administration and view ----
int32_t OwnerRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Kind2() || Status2()); }
// Together with OwnerRule and Kind2TreeRule this splits the cases so that exactly one of the three
// conditions shows its entries. Status 2 shows the live draft, kind 2 with another status shows
// the tree, and everything else, including no league, shows the owner entries. Change one and the
// others must follow.
int32_t LiveDraftRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !Status2()); }
int32_t Kind2TreeRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !(Kind2() && !Status2())); }
int32_t LeagueTree(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    CloseBar(c);
    Menu_GotoRoot(c, &LeagueTree_ScheduleMenu);
    return 1;
}
int32_t LeaveView(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    CloseBar(c);
    OnlineMenu_LeaveLeague();
    return 1;
}
int32_t DeskTitle(MENU_CONTROLLER* c)
{
    Menu_SetTitleText(c, TEXT_HANDLE(OnlineNav_Text(Kind() == 1 ? ONLINENAV_DESK_TITLE_LEAGUE : ONLINENAV_DESK_TITLE_OTHER)));
    return 1;
}
bool Section18Blocks(MENU_CONTROLLER*)
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    return main != nullptr && OnlineMenu_IsSection18Mode() != 0;
}
// Shown only with status 1, a full league and no section 18 mode. With 8 members of at most 8 the
// entry appears; with 7 of 8 it is hidden. Without a league, full stays false and the entry is
// hidden as well.
int32_t EditScheduleRule(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s)
{
    const uint32_t l = League();
    const bool full = l != 0 && OnlineLeague_GetMemberCount(l) >= OnlineLeague_GetMaxMembers(l);
    return Mark(s, !(Status() == 1 && full && !Section18Blocks(c)));
}
int32_t EditSchedule(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    Menu_PopToBaseAndReplace(c, &OnlineEditSchedule_Menu);
    return 1;
}
int32_t ScheduleDraftRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Status() != 3); }
int32_t ManagePlayersRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const int32_t st = Status();
    // Status 7 keeps the entry visible but greyed, so it must be tested before the rule that
    // hides.
    if (st == 7) return Mark(s, false, true);
    // Status is 0 without a league, so the first test also keeps the team flag from being asked
    // for a null league.
    return Mark(s, st < 3 || OnlineLeague_IsTeamFlagSet(League()) == 0);
}
int32_t ManageScheduleRule(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const int32_t st = Status();
    if (st == 7) return Mark(s, false, true);
    // Statuses below 3 hide the entry, and status 5 hides it until the playoffs. Statuses 3, 4 and
    // 6 show it. The settings entry uses this rule as well, so a change here affects both.
    return Mark(s, st < 3 || (st == 5 && OnlineLeague_IsInPlayoffs(League()) == 0));
}
int32_t AdminCloseRule(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s)
{
    // The menu one level under the top. At depth 0, or without a controller, it is null and
    // differs from the league list, so the status alone decides.
    const MENU_DEFINITION* below = c != nullptr && c->depth > 0 ? Menu_GetMenuAtLevel(c, c->depth - 1) : nullptr;
    return Mark(s, !(Status() == 1 && below != &League_MyLeaguesMenu));
}

// ---- Entries ----
struct LABELS {
    TEXT_HANDLE text[ONLINENAV_TEXTS];
    // Fetches the texts once, when g_labels is initialised. OnlineNav_Text must therefore work at
    // static initialisation, without any set-up done later by the program.
    LABELS()
    {
        for (uint32_t i = 0; i < ONLINENAV_TEXTS; ++i) text[i] = TEXT_HANDLE(OnlineNav_Text(i));
    }
};
LABELS g_labels;

MENU_ENTRY Entry(int32_t kind, uint32_t label, const MENU_DEFINITION* target, MENU_ENTRY_FN action, MENU_ENTRY_FN state = nullptr,
                 MENU_ENTRY_FN check = nullptr)
{
    MENU_ENTRY e{};
    e.kind = kind;
    // Points into g_labels instead of copying the text, so the label array must live as long as
    // the tables, and label must be below ONLINENAV_TEXTS.
    e.label = &g_labels.text[label];
    e.target = target;
    e.action = action;
    e.stateCallback = state;
    e.confirm = check;
    e.leaf = 1;
    return e;
}
MENU_ENTRY Act(uint32_t label, MENU_ENTRY_FN action, MENU_ENTRY_FN state = nullptr, MENU_ENTRY_FN check = nullptr)
{
    return Entry(MENU_ENTRY_ACTION, label, nullptr, action, state, check);
}
MENU_ENTRY Match(uint32_t label, const MENU_DEFINITION* record, MENU_ENTRY_FN state = nullptr)
{
    return Entry(MENU_ENTRY_ACTION, label, record, QuickMatch, state);
}
MENU_ENTRY Sub(uint32_t label, const MENU_DEFINITION* bar, MENU_ENTRY_FN state = nullptr)
{
    return Entry(MENU_ENTRY_SUBMENU, label, bar, nullptr, state);
}
MENU_ENTRY Go(uint32_t label, const MENU_DEFINITION* screen, MENU_ENTRY_FN state = nullptr, MENU_ENTRY_FN check = nullptr)
{
    return Entry(MENU_ENTRY_GOTO, label, screen, nullptr, state, check);
}

// FillProgramTargets writes the leaderboard into index 7, so an entry added or removed above it
// shifts the target onto the wrong row. The same care applies to the other tables with a target
// filled in later. The tables are not const for this reason.
MENU_ENTRY g_online[] = {
    Match(ONLINENAV_QUICK_MATCH, &OnlineQuickMatch_Menu, PlayRule),
    Match(ONLINENAV_TEAM_MATCH, &OnlineQuickMatch_TeamMenu, PlayRule),
    Sub(ONLINENAV_MATCH_TYPES, &SlideOnNav_OnlineOptiMatchMenu, PlayRule),
    Sub(ONLINENAV_CUSTOM_MATCH, &SlideOnNav_OnlineCustomMatchMenu, HiddenPlayRule),
    Sub(ONLINENAV_LEAGUES, &SlideOnNav_OnlineLeaguesMenu, HiddenPlayRule),
    Sub(ONLINENAV_FEATURES, &SlideOnNav_OnlineFeaturesMenu, Hidden),
    Match(ONLINENAV_UNRANKED_MATCH, &OnlineQuickMatch_UnrankedMenu, PlayRule),
    Go(ONLINENAV_LEADERBOARD, nullptr, Hidden),  // the leaderboard, filled in at start
    Act(ONLINENAV_FRIENDS, NoAction, Hidden),
    Go(ONLINENAV_TEAM_CLUB, &OnlineTeamM4_Menu, Hidden),
    Act(ONLINENAV_LEAVE_ONLINE, GoOffline),
};
MENU_ENTRY g_optiMatch[] = {
    Match(ONLINENAV_QUICK_MATCH, &OnlineQuickMatch_Menu),
    Match(ONLINENAV_TEAM_MATCH, &OnlineQuickMatch_TeamMenu),
    Match(ONLINENAV_STREET_MATCH, &OnlineQuickMatch_StreetMenu),
    Match(ONLINENAV_DUNK_MATCH, &OnlineQuickMatch_DunkMenu),
};
MENU_ENTRY g_customMatch[] = {
    Match(ONLINENAV_UNRANKED_MATCH, &OnlineQuickMatch_UnrankedMenu, PlayRule),
    Go(ONLINENAV_GAME_OPTIONS, &OnlineGameOptions),
    Go(ONLINENAV_MATCH_SEARCH, &OnlineMatchSearch),
};
MENU_ENTRY g_leagues[] = {
    Act(ONLINENAV_MY_LEAGUES, MyLeagues, nullptr, HasLeagues),
    Go(ONLINENAV_INVITATIONS, &OnlineInvitations_LeagueMenu, nullptr, SelectCue),
    Go(ONLINENAV_JOIN_LEAGUE, &League_JoinLeagueMenu, nullptr, SelectCue),
    Go(ONLINENAV_CREATE_LEAGUE, &League_CreationMenu, nullptr, SelectCue),
};
MENU_ENTRY g_features[] = {
    Go(ONLINENAV_AVATAR, &OnlineAvatarCreator_Menu),
    Sub(ONLINENAV_MY_CARD_BAR, &SlideOnNav_OnlineMyPlayerCardMenu, MyCardBarRule),
    Act(ONLINENAV_MY_CARD, OwnCard, MyCardRule, OwnCardCheck),
    Go(ONLINENAV_LEADERBOARD, nullptr),  // the leaderboard, filled in at start
    Sub(ONLINENAV_ONLINE_OPTIONS, &SlideOnNav_OnlineOptionsMenu),
    Act(ONLINENAV_FAQ, Faq),
};
MENU_ENTRY g_options[] = {
    Sub(ONLINENAV_GAME_SETTINGS, nullptr),  // the league's online game-settings bar, filled in at start
    Go(ONLINENAV_CUSTOM_OPTIONS, &OnlineOptions_CustomMatchMenu),
};
MENU_ENTRY g_myCard[] = {
    Go(ONLINENAV_OVERVIEW, &OnlinePlayerCard_OverviewMenu),   Go(ONLINENAV_VIP, &OnlinePlayerCard_VIPMenuBase),
    Go(ONLINENAV_STATS, &OnlinePlayerCard_StatsMenuBase),     Go(ONLINENAV_FEEDBACK, &OnlineFeedback_Menu),
    Go(ONLINENAV_RATE_OTHERS, &OnlineRateOthers_Menu),        Go(ONLINENAV_AVAILABILITY, &OnlineAvailability_Menu, nullptr, Refuse),
};
MENU_ENTRY g_card[] = {
    Go(ONLINENAV_OVERVIEW, &OnlinePlayerCard_OverviewMenu),
    Go(ONLINENAV_VIP, &OnlinePlayerCard_VIPMenuBase),
    Go(ONLINENAV_STATS, &OnlinePlayerCard_StatsMenuBase),
    Go(ONLINENAV_FEEDBACK, &OnlineFeedback_Menu),
    Go(ONLINENAV_RATE_OTHERS, &OnlineRateOthers_Menu),
    Go(ONLINENAV_HIS_AVAILABILITY, &OnlineAvailability_Menu, nullptr, Refuse),
    Act(ONLINENAV_CLOSE, CloseAction),
};
// The schedule and the desk share OwnerRule with the owner screen, and the tournament desk shares
// Kind2TreeRule with the tree. The two desk entries open the same bar but are never visible
// together.
MENU_ENTRY g_leagueHome[] = {
    Go(ONLINENAV_OWNER, &League_OwnerMenu, OwnerRule),
    Go(ONLINENAV_LIVE_DRAFT, &OnlineLiveDraft_Menu, LiveDraftRule),
    Act(ONLINENAV_LEAGUE_TREE, LeagueTree, Kind2TreeRule),
    Go(ONLINENAV_SCHEDULE, &OnlineLeague_ScheduleMenu, OwnerRule),
    Act(ONLINENAV_PLAYOFF_TREE, LeagueTree),
    Act(ONLINENAV_BRACKET, LeagueTree),
    Sub(ONLINENAV_DESK, &SlideOnNav_OnlineLeagueDeskMenu, OwnerRule),
    Sub(ONLINENAV_TOURNAMENT_DESK, &SlideOnNav_OnlineLeagueDeskMenu, Kind2TreeRule),
    Sub(ONLINENAV_MANAGE_ROSTER, nullptr),  // the league's roster bar, filled in at start
    Go(ONLINENAV_MANAGE_PLAYERS, &OnlineAdmin_ManagePlayersMenu),
    Sub(ONLINENAV_ADMIN, &SlideOnNav_OnlineAdminOptionsMenu),
    Act(ONLINENAV_CLOSE, CloseAction),
};
MENU_ENTRY g_desk[] = {
    Go(ONLINENAV_STANDINGS, &LeagueOverall_Standings_Menu),
    Sub(ONLINENAV_LEAGUE_STATS, nullptr),  // the league's statistics bar, filled in at start
    Go(ONLINENAV_POWER_RANKING, &OnlinePowerRanking_Menu),
    Go(ONLINENAV_VIEW_SETTINGS, &LeagueMenu_ViewSettings),
};
MENU_ENTRY g_admin[] = {
    Act(ONLINENAV_EDIT_SCHEDULE, EditSchedule, EditScheduleRule),
    Go(ONLINENAV_SCHEDULE_DRAFT, &OnlineScheduleDraft_Menu, ScheduleDraftRule),
    Go(ONLINENAV_MANAGE_PLAYERS, &OnlineAdmin_ManagePlayersMenu, ManagePlayersRule),
    Go(ONLINENAV_MANAGE_SCHEDULE, &OnlineLeague_ManageScheduleMenu, ManageScheduleRule),
    Go(ONLINENAV_MANAGE_SETTINGS, &LeagueMenu_ManageGameSettings, ManageScheduleRule),
    Act(ONLINENAV_CLOSE, CloseAction, AdminCloseRule),
};
MENU_ENTRY g_viewLeague[] = {
    Go(ONLINENAV_SCHEDULE, &OnlineLeague_ScheduleMenu),
    Go(ONLINENAV_POWER_RANKING, &OnlinePowerRanking_Menu),
    Go(ONLINENAV_PLAYOFF_TREE, &LeagueTree_ScheduleMenu),
    Go(ONLINENAV_TOURNAMENT_TREE, &LeagueTree_ScheduleMenu),
    Go(ONLINENAV_MANAGE_PLAYERS, &OnlineAdmin_ManagePlayersMenu),
    Sub(ONLINENAV_LEAGUE_STATS, nullptr),  // the league's statistics bar, filled in at start
    Act(ONLINENAV_LEAVE_VIEW, LeaveView),
    Act(ONLINENAV_LEAVE_VIEW_BACK, LeaveView),
};
MENU_ENTRY g_quitGame[] = {Sub(ONLINENAV_QUIT_GAME, &SlideOnNav_OnlineQuitGameMenu)};

// The entries that name screens and bars of the league layer, filled in when the program names them.
void FillProgramTargets()
{
    // Runs again before each bar opens, so a hook table installed or changed later is picked up. A
    // missing table or an empty field puts null back into the target rather than keeping an old
    // one.
    const ONLINE_MENU_HOOKS* h = Hooks();
    const MENU_DEFINITION* board = OnlineMenu_GetLeaderboardMenu();
    // The indices must match the rows that the tables declare without a target: 7 and 3 for the
    // leaderboard, then 0, 8, 1 and 5 for the bars.
    g_online[7].target = board;
    g_features[3].target = board;
    g_options[0].target = h != nullptr ? h->gameSettingsBar : nullptr;
    g_leagueHome[8].target = h != nullptr ? h->manageRosterBar : nullptr;
    g_desk[1].target = h != nullptr ? h->leagueStatsBar : nullptr;
    g_viewLeague[5].target = g_desk[1].target;
}

// ---- Bar records ----
template <int32_t N>
constexpr MENU_DEFINITION Bar(const char16_t* name, MENU_ENTRY (&entries)[N], int32_t section, const MENU_EVENT_PAIR* events = nullptr)
{
    // N comes from the array itself, so the entry count cannot drift from the table. The record
    // refers to the table rather than holding a copy, which lets targets written later show
    // through a const definition.
    return MENU_DEFINITION{nullptr, name,    events,  Menu_QuickNavHandler, section, nullptr, 1,    nullptr,
                           entries, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, u"quicknav",
                           nullptr, nullptr, N,       0,                    MENU_DEF_BACK | MENU_DEF_SELECT, 0};
}

void DeskReady(MENU_CONTROLLER* c) { DeskTitle(c); }
// Action lists close with MenuAction_End and event lists with a zero pair; both terminators must
// stay last when something is added.
const MENU_ACTION kDeskReady[] = {MenuAction_Call(DeskReady), MenuAction_End()};
const MENU_EVENT_PAIR kDeskEvents[] = {{MENU_EVENT_READY, kDeskReady}, {0, nullptr}};

// Quitting an online game from its bar: the session left, the slide-on quit step run as a return
// to the title would, and the online home put back in place of the game.
void QuitGameReady(MENU_CONTROLLER* c)
{
    const ONLINE_MENU_HOOKS* h = Hooks();
    if (h != nullptr && h->leaveOnlineGame != nullptr) h->leaveOnlineGame();
    CloseBar(c);
    // Raised only around the quit step, so code called from it can see that the title is being
    // returned to. It is lowered here, and the refresh that OnlineNav_AfterSelect would do for a
    // raised flag is done directly below.
    g_nav.returningToTitle = 1;
    if (h != nullptr && h->quitStep != nullptr) h->quitStep(c);
    g_nav.returningToTitle = 0;
    QuickNav_RefreshEntries();
    QuickNav_SetSection(c, ONLINE_SECTION_MAIN);
    if (const MENU_DEFINITION* board = OnlineMenu_GetLeaderboardMenu()) Menu_PopToBaseAndReplace(c, board);
    if (h != nullptr && h->installInputFilter != nullptr) h->installInputFilter(c);
}
const MENU_ACTION kQuitReady[] = {MenuAction_Call(QuitGameReady), MenuAction_End()};
const MENU_EVENT_PAIR kQuitEvents[] = {{MENU_EVENT_READY, kQuitReady}, {0, nullptr}};

void OfflineReady(MENU_CONTROLLER* c)
{
    OnlineMenu_SetModeFlag(0);
    OnlineMenu_SetLeagueViewFlag(0);
    const ONLINE_MENU_HOOKS* h = Hooks();
    if (h != nullptr && h->applyControllerSettings != nullptr) h->applyControllerSettings();
    // The springboard replaces itself with the quick-start screen once the flags and pad settings
    // are done. If that screen is not named, the springboard stays.
    if (h != nullptr && h->quickStartMenu != nullptr) Menu_Replace(c, h->quickStartMenu);
}
const MENU_ACTION kOfflineReady[] = {MenuAction_Call(OfflineReady), MenuAction_End()};
const MENU_EVENT_PAIR kOfflineEvents[] = {{MENU_EVENT_READY, kOfflineReady}, {0, nullptr}};

// A screen still to come: its caption on the online page, back returns.
void NotYetReady(MENU_CONTROLLER* c) { Menu_SetTitleText(c, TEXT_HANDLE(OnlineNav_Text(ONLINENAV_NOT_YET))); }
const MENU_ACTION kNotYetReady[] = {MenuAction_Call(NotYetReady), MenuAction_End()};
const MENU_EVENT_PAIR kNotYetEvents[] = {{MENU_EVENT_READY, kNotYetReady}, {0, nullptr}};
void OnlineButton(MENU_CONTROLLER* c) { OnlineNav_OpenSectionBar(c, &SlideOnNav_OnlineMenu); }

// The online page's fields show its own page's title, second banner and hint (slot 12), also
// while a bar lies over it.
MENU_PAGE* PageOf(MENU_CONTROLLER* c, LAYOUT_INSTANCE* layout)
{
    // Menu_GetPage counts from the top, so the level is turned into an offset: at depth 2 the loop
    // asks for 0, -1 and -2. The search starts at the top and takes the first page that owns the
    // layout.
    for (int32_t level = c->depth; level >= 0; --level) {
        MENU_PAGE* page = Menu_GetPage(c, level - c->depth);
        if (page != nullptr && page->layout == layout) return page;
    }
    // No page owns the layout, so the top page is used; it can be null, and PageField checks for
    // that.
    return Menu_GetPage(c, 0);
}
void PageField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call->controller == nullptr || call->text == nullptr) return;
    MENU_PAGE* page = PageOf(call->controller, call->instance);
    if (page == nullptr) return;
    // The user word, the last column of kPageTexts, selects the text: 0 the title, 1 the second
    // banner and anything else the hint.
    const TEXT_HANDLE* shown = call->user.word == 0 ? &page->title : call->user.word == 1 ? &page->banner2 : &page->texts[12];
    // An empty source is not assigned, so the field keeps the text it already has.
    if (TextHandle_IsEmpty(shown) == 0) TextHandle_Assign(call->text, shown, 1);
}
const LAYOUT_TEXT_ENTRY kPageTexts[] = {{0, Hash_NarrowConst("TEXT_PAGE_TITLE"), PageField, 0},
                                        {0, Hash_NarrowConst("TEXT_PAGE_BANNER"), PageField, 1},
                                        {0, Hash_NarrowConst("TEXT_PAGE_HINT"), PageField, 2},
                                        {0, 0, nullptr, 0}};

}  // namespace

const LAYOUT_CALLBACK_TABLE OnlineNav_PageCallbacks = {kPageTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const MENU_NAVIGATION ONLINENAV_NAVIGATION = {OnlineButton, &SlideOnNav_OnlineMenu};

namespace {
// All of these pages share one layout, one set of field callbacks and one ready event, and differ
// only in name. Going back is the only definition flag they carry.
constexpr MENU_DEFINITION NotYet(const char16_t* name)
{
    return Menu_StandardPage(name, kNotYetEvents, u"online_page", MENU_DEF_BACK, &OnlineNav_PageCallbacks,
                             &ONLINENAV_NAVIGATION);
}
}  // namespace

// The last number of each bar is its section. OnlineNav_AfterSelect and OnlineNav_OpenSectionBar
// branch on section numbers, so renumbering a bar also changes which league flags are set and
// which bar opens next.
const MENU_DEFINITION SlideOnNav_OnlineMenu = Bar(u"SlideOnNav_OnlineMenu", g_online, ONLINE_SECTION_MAIN);
const MENU_DEFINITION SlideOnNav_OnlineOptiMatchMenu = Bar(u"SlideOnNav_OnlineOptiMatchMenu", g_optiMatch, ONLINE_SECTION_MATCHES);
const MENU_DEFINITION SlideOnNav_OnlineCustomMatchMenu = Bar(u"SlideOnNav_OnlineCustomMatchMenu", g_customMatch, ONLINE_SECTION_MATCHES);
const MENU_DEFINITION SlideOnNav_OnlineLeaguesMenu = Bar(u"SlideOnNav_OnlineLeaguesMenu", g_leagues, ONLINE_SECTION_LEAGUES);
const MENU_DEFINITION SlideOnNav_OnlineFeaturesMenu = Bar(u"SlideOnNav_OnlineFeaturesMenu", g_features, 13);
const MENU_DEFINITION SlideOnNav_OnlineOptionsMenu = Bar(u"SlideOnNav_OnlineOptionsMenu", g_options, 14);
const MENU_DEFINITION SlideOnNav_OnlineMyPlayerCardMenu =
    Bar(u"SlideOnNav_OnlineMyPlayerCardMenu", g_myCard, ONLINE_SECTION_MY_PLAYER_CARD);
const MENU_DEFINITION SlideOnNav_OnlinePlayerCardMenu = Bar(u"SlideOnNav_OnlinePlayerCardMenu", g_card, ONLINE_SECTION_PLAYER_CARD);
const MENU_DEFINITION SlideOnNav_OnlineLeagueHomeMenu = Bar(u"SlideOnNav_OnlineLeagueHomeMenu", g_leagueHome, ONLINE_SECTION_LEAGUE_HOME);
const MENU_DEFINITION SlideOnNav_OnlineLeagueDeskMenu = Bar(u"SlideOnNav_OnlineLeagueDeskMenu", g_desk, 20, kDeskEvents);
const MENU_DEFINITION SlideOnNav_OnlineAdminOptionsMenu = Bar(u"SlideOnNav_OnlineAdminOptionsMenu", g_admin, 22);
const MENU_DEFINITION SlideOnNav_OnlineViewLeagueMenu = Bar(u"SlideOnNav_OnlineViewLeagueMenu", g_viewLeague, ONLINE_SECTION_VIEW_LEAGUE);
const MENU_DEFINITION SlideOnNav_OnlineQuitGameMenu = Bar(u"SlideOnNav_OnlineQuitGameMenu", g_quitGame, 7, kQuitEvents);
const MENU_DEFINITION OnlineMenu_OfflineSpringboard = Menu_StandardPage(u"OnlineMenu_OfflineSpringboard", kOfflineEvents, u"default_layout", 0);

const MENU_DEFINITION OnlineTeamM4_Menu = NotYet(u"OnlineTeamM4_Menu");
const MENU_DEFINITION League_MyLeaguesMenu = NotYet(u"League_MyLeaguesMenu");
const MENU_DEFINITION OnlineInvitations_LeagueMenu = NotYet(u"OnlineInvitations_LeagueMenu");
const MENU_DEFINITION League_JoinLeagueMenu = NotYet(u"League_JoinLeagueMenu");
const MENU_DEFINITION League_CreationMenu = NotYet(u"League_CreationMenu");
const MENU_DEFINITION OnlineAvatarCreator_Menu = NotYet(u"OnlineAvatarCreator_Menu");
const MENU_DEFINITION OnlineFAQ_Menu = NotYet(u"OnlineFAQ_Menu");
const MENU_DEFINITION OnlineOptions_CustomMatchMenu = NotYet(u"OnlineOptions_CustomMatchMenu");
const MENU_DEFINITION OnlinePlayerCard_VIPMenuBase = NotYet(u"OnlinePlayerCard_VIPMenuBase");
const MENU_DEFINITION OnlinePlayerCard_StatsMenuBase = NotYet(u"OnlinePlayerCard_StatsMenuBase");
const MENU_DEFINITION OnlineFeedback_Menu = NotYet(u"OnlineFeedback_Menu");
const MENU_DEFINITION OnlineRateOthers_Menu = NotYet(u"OnlineRateOthers_Menu");
const MENU_DEFINITION OnlineAvailability_Menu = NotYet(u"OnlineAvailability_Menu");
const MENU_DEFINITION League_OwnerMenu = NotYet(u"League_OwnerMenu");
const MENU_DEFINITION OnlineLiveDraft_Menu = NotYet(u"OnlineLiveDraft_Menu");
const MENU_DEFINITION OnlineLeague_ScheduleMenu = NotYet(u"OnlineLeague_ScheduleMenu");
const MENU_DEFINITION OnlineAdmin_ManagePlayersMenu = NotYet(u"OnlineAdmin_ManagePlayersMenu");
const MENU_DEFINITION LeagueOverall_Standings_Menu = NotYet(u"LeagueOverall_Standings_Menu");
const MENU_DEFINITION OnlinePowerRanking_Menu = NotYet(u"OnlinePowerRanking_Menu");
const MENU_DEFINITION LeagueMenu_ViewSettings = NotYet(u"LeagueMenu_ViewSettings");
const MENU_DEFINITION OnlineEditSchedule_Menu = NotYet(u"OnlineEditSchedule_Menu");
const MENU_DEFINITION OnlineScheduleDraft_Menu = NotYet(u"OnlineScheduleDraft_Menu");
const MENU_DEFINITION OnlineLeague_ManageScheduleMenu = NotYet(u"OnlineLeague_ManageScheduleMenu");
const MENU_DEFINITION LeagueMenu_ManageGameSettings = NotYet(u"LeagueMenu_ManageGameSettings");
const MENU_DEFINITION LeagueTree_ScheduleMenu = NotYet(u"LeagueTree_ScheduleMenu");

// ---- Choosing the bar ----
void OnlineNav_OpenSectionBar(MENU_CONTROLLER* c, const MENU_DEFINITION* defaultBar)
{
    // A bar that is already open is left alone, so pressing the button again neither reopens it
    // nor changes its targets.
    if (c == nullptr || QuickNav_IsOpen(c)) return;
    FillProgramTargets();
    const int32_t section = Section(c);
    const MENU_DEFINITION* bar = defaultBar;
    if (section == ONLINE_SECTION_OFFLINE) return;
    // The order of these tests is the precedence. A set league view flag wins over every section
    // except 2, which has already returned; in section 22 with the flag set, the view bar opens
    // and not the administration bar.
    if (OnlineMenu_GetLeagueViewFlag()) {
        bar = &SlideOnNav_OnlineViewLeagueMenu;
    } else if (section == 22) {
        // Section 22 must be tested before the general league range, which contains it. With a
        // status of 3 or more it gets the league home bar like its neighbours.
        bar = Status() < 3 ? &SlideOnNav_OnlineAdminOptionsMenu : &SlideOnNav_OnlineLeagueHomeMenu;
    } else if (LeagueSection(section)) {
        bar = &SlideOnNav_OnlineLeagueHomeMenu;
    } else if (section == ONLINE_SECTION_PLAYER_CARD) {
        bar = &SlideOnNav_OnlinePlayerCardMenu;
    }
    if (bar != nullptr) QuickNav_Open(c, bar);
}

void OnlineNav_OpenPlayerCardBar(MENU_CONTROLLER* c)
{
    if (c == nullptr || QuickNav_IsOpen(c)) return;
    FillProgramTargets();
    const int32_t section = Section(c);
    if (section == ONLINE_SECTION_OFFLINE) return;
    // On the user's own card, section 12, the main online bar opens; every other section except 2
    // gets the player-card bar.
    QuickNav_Open(c, section == ONLINE_SECTION_MY_PLAYER_CARD ? &SlideOnNav_OnlineMenu : &SlideOnNav_OnlinePlayerCardMenu);
}

// ---- Selection hooks ----
int32_t OnlineNav_BeforeSelect(MENU_CONTROLLER* c)
{
    // Stores the section as it is before the selection takes effect, which gives
    // OnlineNav_AfterSelect the old value to compare with the new one.
    if (c != nullptr) QuickNav_SetSection(c, Section(c));
    // The refusal is honoured and used up even without a controller.
    if (g_nav.refuseNext) {
        g_nav.refuseNext = 0;
        return 0;
    }
    return 1;
}

int32_t OnlineNav_AfterSelect(MENU_CONTROLLER* c)
{
    if (c == nullptr) return 1;
    // A pending return to the title is settled on the first selection that reaches this point with
    // a controller: the entries are refreshed once and the flag drops.
    if (g_nav.returningToTitle) {
        QuickNav_RefreshEntries();
        g_nav.returningToTitle = 0;
    }
    // The section stored before the selection; a, read further down, is the section after it. The
    // flag changes below depend on this pair.
    const int32_t b = Stored(c);
    if (!QuickNav_IsOpen(c)) {
        // With no bar open, only the stored section counts. A league flag left over in section 8
        // is cleared, while in section 20 both flags stay.
        if ((OnlineMenu_GetModeFlag() || OnlineMenu_GetLeagueViewFlag()) && !LeagueSection(b)) {
            OnlineMenu_SetModeFlag(0);
            OnlineMenu_SetLeagueViewFlag(0);
        }
        return 1;
    }
    const int32_t a = Section(c);
    if (a == 0 || b == 0) return 1;
    // A player card can be opened from anywhere, so the league flags are left untouched and only
    // the section is stored.
    if (a == ONLINE_SECTION_PLAYER_CARD) {
        QuickNav_SetSection(c, a);
        return 1;
    }
    const ONLINE_MENU_HOOKS* h = Hooks();
    // While a game runs, the flags below stay as they are and only the section is updated. A
    // missing hook counts as no game.
    const bool gameOn = h != nullptr && h->isGameActive != nullptr && h->isGameActive() != 0;
    if (!gameOn) {
        // Sorts the old section: 1 to 10 and 12 to 15 are class 1, 16 to 18 class 2, and 19 to 26
        // class 3. Section 11 stays class 0, so leaving a player card does not change the league
        // flags.
        int32_t cls = 0;
        if ((b >= 1 && b <= 10) || (b >= 12 && b <= 15)) cls = 1;
        else if (b >= 16 && b <= 18) cls = 2;
        else if (LeagueSection(b)) cls = 3;
        if (cls == 3) {
            // Moving out of the league sections clears all three flags: 19 to 8 does so, while 19
            // to 22 stays inside and 19 to 6 is exempt.
            if (a != 6 && !LeagueSection(a)) {
                OnlineMenu_SetSection18Flag(0);
                OnlineMenu_SetModeFlag(0);
                OnlineMenu_SetLeagueViewFlag(0);
                QuickNav_RefreshEntries();
            }
        } else if (cls == 1 || cls == 2) {
            // Leaving the 16 to 18 group for anything but 18 drops the section 18 flag; going from
            // 18 to 16 clears it, for example.
            if (cls == 2 && a != ONLINE_SECTION_18) OnlineMenu_SetSection18Flag(0);
            if (a != 6) {
                if (!LeagueSection(a)) {
                    OnlineMenu_SetModeFlag(0);
                    OnlineMenu_SetLeagueViewFlag(0);
                } else {
                    bool viewEntry = false;
                    // The last column is the one opened most recently. If one of its entries leads
                    // to a bar of section 26, the user is entering another league's view and the
                    // view flag is set; otherwise, or with no column menu, the move counts as
                    // entering the user's own league.
                    const MENU_DEFINITION* open = QuickNav_GetColumnMenu(c, QuickNav_GetColumnCount(c) - 1);
                    for (int32_t i = 0; open != nullptr && i < open->entryCount; ++i) {
                        const MENU_DEFINITION* t = open->entries[i].target;
                        if (t != nullptr && t->section == ONLINE_SECTION_VIEW_LEAGUE) viewEntry = true;
                    }
                    if (viewEntry) OnlineMenu_SetLeagueViewFlag(1);
                    else OnlineMenu_SetModeFlag(1);
                }
            }
        }
        // Set after the class handling, so the clearing above cannot undo it.
        if (a == ONLINE_SECTION_18) OnlineMenu_SetSection18Flag(1);
    }
    // Stored last, because the code above still needed the old section. It becomes the starting
    // point for the next selection.
    QuickNav_SetSection(c, a);
    return 1;
}

void OnlineNav_RefuseNextSelection() { g_nav.refuseNext = 1; }
void OnlineNav_SetReturningToTitle(int32_t value) { g_nav.returningToTitle = value != 0 ? 1 : 0; }
int32_t OnlineNav_IsReturningToTitle() { return g_nav.returningToTitle; }

// ---- Actions ----
int32_t OnlineNav_IsOnlinePlayPermittedFlags(uint32_t flags)
{
    if (flags & 0x80u) return 0;
    // Seven bits from bit 24 up; the mask drops the top bit. They count only together with bit 9:
    // 0x05000200 gives 5 and is refused, 0x06000200 gives 6 and passes, and 0x05000000 passes
    // because bit 9 is clear. Bit 7 refuses on its own.
    const uint32_t age = (flags >> 24) & 0x7Fu;
    if ((flags & 0x200u) && age < 6) return 0;
    return 1;
}

int32_t OnlineNav_IsOnlinePlayPermitted() { return OnlineNav_IsOnlinePlayPermittedFlags(OnlineAccount_GetFlags()); }

void OnlineNav_GoOffline(MENU_CONTROLLER* c)
{
    if (c == nullptr) return;
    CloseBar(c);
    QuickNav_RefreshEntries();
    QuickNav_SetSection(c, ONLINE_SECTION_OFFLINE);
    // With the mode back at 0, OnlineNav_Frame no longer acts on a lost session. The springboard
    // set as root next clears the league flags and moves on to the quick-start screen.
    GameMode_SetType(0);
    Menu_GotoRoot(c, &OnlineMenu_OfflineSpringboard);
}

int32_t OnlineNav_EnterOnline(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    if (c == nullptr) return 1;
    const MENU_DEFINITION* board = OnlineMenu_GetLeaderboardMenu();
    // Both conditions are checked before anything is changed, so a refused entry shows the message
    // and leaves bar, mode, section and stack as they were.
    if (OnlineClient_IsSessionConnected() == 0 || board == nullptr) {
        Popup_ShowMessage(c, TEXT_HANDLE(OnlineNav_Text(ONLINENAV_NOT_SIGNED_IN)), Menu_GetPad(c));
        return 1;
    }
    CloseBar(c);
    // The bar trail of the offline front end does not lead on inside the online area.
    QuickNav_ClearHistory(c);
    FillProgramTargets();
    // From here on OnlineMenu_EnsureController returns this controller instead of falling back to
    // the main one.
    OnlineMenu_SetController(c);
    // Switches on the session watch in OnlineNav_Frame, which is why it comes after the connection
    // check.
    GameMode_SetType(kOnlineLeagueMode);
    QuickNav_SetSection(c, ONLINE_SECTION_MAIN);
    Menu_PopToBaseAndReplace(c, board);
    return 1;
}

int32_t OnlineNav_IsInOnlineArea() { return GameMode_GetType() == kOnlineLeagueMode ? 1 : 0; }

void OnlineNav_Frame(MENU_CONTROLLER* c)
{
    if (c == nullptr || !OnlineNav_IsInOnlineArea() || OnlineClient_IsSessionConnected() != 0) return;
    const ONLINE_MENU_HOOKS* h = Hooks();
    // A session lost during a game does not interrupt it; the exit follows on the first call after
    // the game has ended.
    if (h != nullptr && h->isGameActive != nullptr && h->isGameActive() != 0) return;
    // Cleared before the exit, so the next call finds itself outside the online area and does not
    // exit a second time.
    GameMode_SetType(0);
    OnlineMenu_SetModeFlag(0);
    OnlineMenu_SetLeagueViewFlag(0);
    OnlineMenu_ExitToTitle();
}

void OnlineOptions_HidePanel() { g_nav.panelShown = 0; }
void OnlineOptions_SetPanelShown(int32_t shown) { g_nav.panelShown = shown != 0 ? 1 : 0; }
int32_t OnlineOptions_IsPanelShown() { return g_nav.panelShown; }

void OnlinePause_ShowSide(int32_t pad)
{
    // A side reported before the display is ready is dropped, not remembered: it stays -1 until a
    // call made after OnlinePause_SetDisplayReady(1).
    if (g_nav.pauseDisplayReady) g_nav.shownSide = pad;
}
void OnlinePause_SetDisplayReady(int32_t ready)
{
    g_nav.pauseDisplayReady = ready != 0 ? 1 : 0;
    // Taking the display down forgets the side, so a later display does not start with an old one.
    if (!g_nav.pauseDisplayReady) g_nav.shownSide = -1;
}
int32_t OnlinePause_GetShownSide() { return g_nav.shownSide; }

// The same flag as OnlineNav_IsReturningToTitle, so it is 1 during the quit step and until the
// next selection when set from outside.
int32_t OnlineMenu_HasPendingNavigation() { return g_nav.returningToTitle; }
// Also 1 while OnlineMenu_GotoOnlineHome or OnlineMenu_EndGameAndGotoOnlineHome unwinds the stack,
// even if OnlineMenu_SetInProgress was never called.
int32_t OnlineMenu_IsInProgress() { return g_nav.inProgress || OnlineMenu_IsResetting() ? 1 : 0; }
void OnlineMenu_SetInProgress(int32_t value) { g_nav.inProgress = value != 0 ? 1 : 0; }

// Restores the defaults, including -1 for the shown side. The league flags, the stored controller
// and the filled-in entry targets are kept elsewhere and do not change.
void OnlineNav_Reset() { g_nav = NAV_STATE{}; }
