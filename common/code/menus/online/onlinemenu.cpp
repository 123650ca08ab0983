/*
 * Keeps the one shared record of the online screens' state and moves the menu stack through the
 * online flow. The exits follow a common pattern: running games are stepped to their end, the
 * stack returns to the title page or the blank root, and the screens for the next stage are pushed
 * on top. Screens and game calls outside the menu code come through a hook table that may be
 * absent or partly empty, so steps whose hook is missing are skipped. Flow functions use the
 * stored online controller, falling back to the main one, while the section 18, pause and title
 * exits address the main controller directly.
 */
#include "common/code/menus/online/onlinemenu.h"

#include <cmath>

#include "common/code/arena/lensflare.h"
#include "common/code/menus/guidraw.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/onlineteams.h"
#include "common/code/online/onlineticker.h"
#include "common/code/shell/gameloop.h"

namespace {

constexpr int32_t kPageSetupEvent = 4;
// A running game ends within a few steps; the bound keeps a game that never reports its end from
// holding the exit forever.
constexpr int32_t kGameEndSteps = 64;

// One instance serves the whole program. The mode, league view, section 18 and resetting flags are
// reduced to 0 or 1 by their setters, whereas pageSetupSuppressed keeps the value it was given, so
// test it for non-zero rather than for 1.
struct ONLINE_MENU_STATE {
    MENU_CONTROLLER* controller = nullptr;
    int32_t modeFlag = 0;
    int32_t leagueViewFlag = 0;
    int32_t section18Flag = 0;
    int32_t section18Latch = 0;
    int32_t pageSetupSuppressed = 0;
    int32_t resetting = 0;
};
ONLINE_MENU_STATE g_onlineMenu;
// Only the pointer is kept, not a copy of the table, so the table must stay alive for as long as
// it is installed.
const ONLINE_MENU_HOOKS* g_hooks = nullptr;

// Ends games by repeating single end steps until isGameActive stops answering exactly 1. All three
// pointers are checked first, since the loop needs both the question and the step; without them
// the callers simply go on.
void EndRunningGames()
{
    if (g_hooks == nullptr || g_hooks->isGameActive == nullptr || g_hooks->endGame == nullptr) return;
    for (int32_t i = 0; i < kGameEndSteps && g_hooks->isGameActive() == 1; ++i) g_hooks->endGame();
}

void SetReturnMenu(const MENU_DEFINITION* definition)
{
    if (g_hooks != nullptr && g_hooks->setReturnMenu != nullptr) g_hooks->setReturnMenu(definition);
}

// Takes a pointer to a member so that one null check covers two cases: no table installed and a
// field left empty. Callers therefore test only the returned definition.
const MENU_DEFINITION* Hook(const MENU_DEFINITION* ONLINE_MENU_HOOKS::*field)
{
    return g_hooks != nullptr ? g_hooks->*field : nullptr;
}

// What the online screens leave behind when the flow ends: their club photos and the ticker.
void WindDown()
{
    TeamClub_UnloadPhotos();
    OnlineTicker_Stop();
}

// Asks the main controller, not the stored online one. Section 18 answers 1 even with the flag
// clear. With the flag set, section 8 also answers 1, but sections 11 and 12 answer 0.
int32_t Section18Condition()
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    if (main == nullptr) return 0;
    const int32_t section = QuickNav_GetSection(main);
    if (section == ONLINE_SECTION_18) return 1;
    return g_onlineMenu.section18Flag != 0 && section != ONLINE_SECTION_PLAYER_CARD &&
                   section != ONLINE_SECTION_MY_PLAYER_CARD
               ? 1
               : 0;
}

// The bar is closed while the stack it was opened over still exists; only then is that stack
// replaced by the new root.
void CloseBarAndGoto(MENU_CONTROLLER* c, const MENU_DEFINITION* root)
{
    if (QuickNav_IsOpen(c)) QuickNav_Close(c);
    Menu_SetDrawAlone(c, 0);
    Menu_GotoRoot(c, root);
}

// The online home on top of the title page: the league's home bar first when the user has a
// league, then the leaderboard.
void PushOnlineHome(MENU_CONTROLLER* c)
{
    const MENU_DEFINITION* home = Hook(&ONLINE_MENU_HOOKS::leagueHomeBar);
    // The section changes only together with pushing the bar, so a missing bar leaves it alone.
    // The leaderboard goes on last and ends up on top; if both are missing, the title page stays
    // as the only screen.
    if (OnlineLeague_GetCurrent() != 0 && home != nullptr) {
        QuickNav_SetSection(c, ONLINE_SECTION_LEAGUE_HOME);
        Menu_Push(c, home);
    }
    if (const MENU_DEFINITION* board = OnlineMenu_GetLeaderboardMenu()) Menu_Push(c, board);
}

}  // namespace

const int32_t OnlineMenu_LeagueList[] = {3, 2, 4, 6, 7, 5, 0};
const int32_t OnlineMenu_LeagueStatsList[] = {3, 2, 4, 6, 7, 5, 8, 0};
const int32_t OnlineMenu_BasicList[] = {3, 2, 4, 11, 0};
const int32_t OnlineMenu_PlayerCardList[] = {3, 2, 4, 11, 9, 0};

const MENU_DEFINITION OnlineMenu_Blank = Menu_StandardPage(u"OnlineMenu_Blank", nullptr, u"template_menulayout", 0);

void OnlineMenu_SetHooks(const ONLINE_MENU_HOOKS* hooks) { g_hooks = hooks; }
const ONLINE_MENU_HOOKS* OnlineMenu_GetHooks() { return g_hooks; }

MENU_CONTROLLER* OnlineMenu_GetController() { return g_onlineMenu.controller; }
void OnlineMenu_SetController(MENU_CONTROLLER* controller) { g_onlineMenu.controller = controller; }
// The main controller is stored on first need and then kept, even if the main one changes later.
// Without a main controller the result is still null and the next call tries again, so callers
// must check it.
MENU_CONTROLLER* OnlineMenu_EnsureController()
{
    if (g_onlineMenu.controller == nullptr) g_onlineMenu.controller = Main_GetMenuSystem();
    return g_onlineMenu.controller;
}

int32_t OnlineMenu_GetModeFlag() { return g_onlineMenu.modeFlag; }
void OnlineMenu_SetModeFlag(int32_t value) { g_onlineMenu.modeFlag = value != 0 ? 1 : 0; }
int32_t OnlineMenu_GetLeagueViewFlag() { return g_onlineMenu.leagueViewFlag; }
void OnlineMenu_SetLeagueViewFlag(int32_t value) { g_onlineMenu.leagueViewFlag = value != 0 ? 1 : 0; }
void OnlineMenu_SetSection18Flag(int32_t value) { g_onlineMenu.section18Flag = value != 0 ? 1 : 0; }
int32_t OnlineMenu_IsSection18Mode() { return Section18Condition(); }
// Setting and clearing the latch both need section 18 mode to hold at that moment. Outside it
// neither call has an effect, so a latch set in section 18 survives an unlatch made from, say,
// section 8 with the flag clear.
void OnlineMenu_LatchSection18()
{
    if (Section18Condition()) g_onlineMenu.section18Latch = 1;
}
void OnlineMenu_UnlatchSection18()
{
    if (Section18Condition()) g_onlineMenu.section18Latch = 0;
}
int32_t OnlineMenu_GetSection18Latch() { return g_onlineMenu.section18Latch; }

// The value is recorded even without a controller, so the flag can be set while no event was
// switched. OnlineMenu_ExitToTitle reads the flag to decide whether the event may come back on.
void OnlineMenu_SuppressPageSetup(MENU_CONTROLLER* controller, int32_t value)
{
    if (controller != nullptr) Menu_SetEventEnabled(controller, kPageSetupEvent, value != 0 ? 0 : 1);
    g_onlineMenu.pageSetupSuppressed = value;
}
int32_t OnlineMenu_IsPageSetupSuppressed() { return g_onlineMenu.pageSetupSuppressed; }
int32_t OnlineMenu_IsResetting() { return g_onlineMenu.resetting; }
void OnlineMenu_SetResetting(int32_t value) { g_onlineMenu.resetting = value != 0 ? 1 : 0; }
int32_t OnlineMenu_GetMainFlag() { return 0; }
const MENU_DEFINITION* OnlineMenu_GetLeaderboardMenu() { return Hook(&ONLINE_MENU_HOOKS::leaderboardMenu); }
int32_t OnlineMenu_GetOnlinePad()
{
    MENU_CONTROLLER* c = OnlineMenu_GetController();
    return c != nullptr ? Menu_GetPad(c) : 0;
}

const int32_t* OnlineMenu_ChallengeRequirements(MENU_CONTROLLER*)
{
    return g_onlineMenu.modeFlag || g_onlineMenu.leagueViewFlag ? OnlineMenu_LeagueList : OnlineMenu_BasicList;
}
const int32_t* OnlineMenu_PlayerCardRequirements(MENU_CONTROLLER*)
{
    return g_onlineMenu.modeFlag || g_onlineMenu.leagueViewFlag ? OnlineMenu_LeagueList : nullptr;
}
const int32_t* OnlineMenu_StatsRequirements(MENU_CONTROLLER*)
{
    return g_onlineMenu.modeFlag || g_onlineMenu.leagueViewFlag ? OnlineMenu_LeagueStatsList : nullptr;
}
const int32_t* OnlineMenu_CardSectionRequirements(MENU_CONTROLLER* controller)
{
    const int32_t section = controller != nullptr ? QuickNav_GetSection(controller) : 0;
    return section == ONLINE_SECTION_PLAYER_CARD || section == ONLINE_SECTION_MY_PLAYER_CARD ? OnlineMenu_PlayerCardList
                                                                                             : nullptr;
}

int32_t OnlineMenu_ExitToTitle()
{
    MENU_CONTROLLER* c = Main_GetMenuSystem();
    OnlineMenu_EnsureController();
    // The caller's suppression is remembered because the exit forces it on for the move. If it was
    // 0, the event is enabled again afterwards; if it was set, the event stays off and the old
    // value is put back.
    const int32_t suppressed = g_onlineMenu.pageSetupSuppressed;
    EndRunningGames();
    if (c != nullptr) {
        Menu_SetEventEnabled(c, kPageSetupEvent, 0);
        g_onlineMenu.pageSetupSuppressed = 1;
        CloseBarAndGoto(c, &TitlePage_Menu);
        if (!suppressed) Menu_SetEventEnabled(c, kPageSetupEvent, 1);
    }
    g_onlineMenu.pageSetupSuppressed = suppressed;
    // Sessions are left, and photos and ticker wound down, only after the stack has gone back to
    // the title page, so the online screens are no longer on it when their content goes.
    OnlineSession_LeaveAll();
    WindDown();
    if (c != nullptr) {
        QuickNav_SetSection(c, ONLINE_SECTION_OFFLINE);
        Menu_SetInputFilter(c, nullptr);
    }
    // Comes last, so that the entries are refreshed with section 2 already set.
    QuickNav_RefreshEntries();
    return 0;
}

void OnlineMenu_OnRequirementFailed(MENU_CONTROLLER*) { OnlineMenu_ExitToTitle(); }

int32_t OnlineMenu_OnServiceRequirementFailed(MENU_CONTROLLER* controller)
{
    if (MenuRequirement_GetCurrentId() != 2) {
        OnlineMenu_ExitToTitle();
        return 0;
    }
    MENU_REQUIREMENT_HANDLER* common = MenuRequirement_GetTable()->handlers[4];
    if (common == nullptr) return 0;
    // Winding down happens only if the common requirement still holds. Acquire runs in either
    // case, and its answer becomes the result; a missing handler gives 0.
    if (common->IsSatisfied(controller)) WindDown();
    return common->Acquire(controller);
}

void OnlineMenu_LeaveLeague()
{
    MENU_CONTROLLER* c = OnlineMenu_EnsureController();
    if (c == nullptr) return;
    // pages[depth] is the top of the stack. An overlay there is popped first, but never at depth
    // 0, so the base page stays.
    const MENU_PAGE* top = c->pages[c->depth];
    if (c->depth > 0 && top != nullptr && (top->flags & MENU_PAGE_OVERLAY) != 0) Menu_Pop(c);
    g_onlineMenu.modeFlag = 0;
    g_onlineMenu.leagueViewFlag = 0;
    QuickNav_SetSection(c, ONLINE_SECTION_LEAGUES);
    const MENU_DEFINITION* view = Hook(&ONLINE_MENU_HOOKS::viewLeagueMenu);
    const MENU_DEFINITION* mine = Hook(&ONLINE_MENU_HOOKS::myLeaguesMenu);
    // Without this screen the stack is left as it is, although the flags are already cleared and
    // the section is already 16.
    if (view != nullptr) {
        if (mine != nullptr && Menu_IsOnStack(c, mine))
            Menu_PopTo(c, view);
        else
            Menu_PopToBaseAndReplace(c, view);
    }
    QuickNav_RefreshEntries();
}

void OnlineMenu_GotoOnlineHome()
{
    EndRunningGames();
    // OnlineMenu_IsInProgress reports this flag, so it must be lowered on each way out, including
    // the early return without a controller. It is down again before the home screens are pushed.
    g_onlineMenu.resetting = 1;
    MENU_CONTROLLER* c = OnlineMenu_EnsureController();
    if (c == nullptr) {
        g_onlineMenu.resetting = 0;
        return;
    }
    CloseBarAndGoto(c, &TitlePage_Menu);
    g_onlineMenu.resetting = 0;
    QuickNav_RefreshEntries();
    PushOnlineHome(c);
}

void OnlineMenu_EndGameAndGotoOnlineHome()
{
    g_onlineMenu.resetting = 1;
    MENU_CONTROLLER* c = OnlineMenu_EnsureController();
    if (c == nullptr) {
        g_onlineMenu.resetting = 0;
        return;
    }
    // The stack goes back to the game's screen before the game is ended, and the sessions are left
    // after that. Only then does the root change to the title page.
    if (const MENU_DEFINITION* game = Hook(&ONLINE_MENU_HOOKS::gameMenu)) Menu_PopTo(c, game);
    EndRunningGames();
    OnlineSession_LeaveAll();
    Menu_GotoRoot(c, &TitlePage_Menu);
    QuickNav_RefreshEntries();
    g_onlineMenu.resetting = 0;
    PushOnlineHome(c);
}

void OnlineMenu_GotoBlank()
{
    MENU_CONTROLLER* online = OnlineMenu_EnsureController();
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    // The event is switched on the stored online controller while the root changes on the main
    // one. They are the same object when OnlineMenu_EnsureController did the storing.
    if (online != nullptr) Menu_SetEventEnabled(online, kPageSetupEvent, 0);
    if (main != nullptr) Menu_GotoRoot(main, &OnlineMenu_Blank);
    SetReturnMenu(&OnlineMenu_Blank);
    if (online != nullptr) Menu_SetEventEnabled(online, kPageSetupEvent, 1);
}

void OnlineMenu_RestartMatchFlow(int32_t matchKind)
{
    MENU_CONTROLLER* c = OnlineMenu_EnsureController();
    SetReturnMenu(&OnlineMenu_Blank);
    if (c == nullptr) return;
    Menu_GotoRoot(c, &TitlePage_Menu);
    const bool street = matchKind == 1 || matchKind == 2;
    const MENU_DEFINITION* next = Hook(street ? &ONLINE_MENU_HOOKS::streetSelectMenu : &ONLINE_MENU_HOOKS::teamSelectMenu);
    if (next != nullptr) Menu_Push(c, next);
    // The base is the smaller of the depth and 1. With a select screen at depth 1 the base is 1,
    // so popping to the base stops there and not on the title page; at depth 0 the base is 0.
    Menu_SetBaseLevel(c, c->depth < 1 ? c->depth : 1);
}

int32_t OnlineMenu_ResetServices()
{
    WindDown();
    return 1;
}

void OnlineMenu_PopToBase(MENU_CONTROLLER* controller)
{
    if (controller != nullptr) Menu_PopToBase(controller);
}
// The controller may be null here; OnlineMenu_PopToBase ignores it.
void OnlineMenu_PopOnlineToBase() { OnlineMenu_PopToBase(OnlineMenu_EnsureController()); }
void OnlineMenu_PopToGame()
{
    MENU_CONTROLLER* c = OnlineMenu_EnsureController();
    const MENU_DEFINITION* game = Hook(&ONLINE_MENU_HOOKS::gameMenu);
    if (c != nullptr && game != nullptr) Menu_PopTo(c, game);
}

void OnlineMenu_OpenPauseMenu(int32_t pad)
{
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    const MENU_DEFINITION* pause = Hook(&ONLINE_MENU_HOOKS::pauseMenu);
    if (main == nullptr) return;
    // The pad is set before the push, so the controller already has it when the pause menu goes
    // on; it is set even if no pause menu is named.
    Menu_SetPad(main, pad);
    if (pause != nullptr) Menu_Push(main, pause);
}

void OnlineMenu_ResumeFromPause()
{
    if (MENU_CONTROLLER* main = Main_GetMenuSystem()) Menu_PopToBase(main);
    if (g_hooks != nullptr && g_hooks->resumeFromPause != nullptr) g_hooks->resumeFromPause();
}

// Counts the limits that lie above the latency, so the order of the table does not matter. A
// latency of 110 is below 275, 225, 175 and 125 and gives 4; exactly 100 also gives 4, because the
// comparison is strict.
int32_t OnlineMenu_SignalBarsLit(int32_t latency)
{
    static const int32_t kLimits[] = {275, 225, 175, 125, 100};
    int32_t lit = 0;
    for (int32_t limit : kLimits)
        if (latency < limit) ++lit;
    return lit;
}

void OnlineMenu_DrawSignalBars(int32_t latency, float x, float y, float spacing, float height)
{
    const int32_t lit = OnlineMenu_SignalBarsLit(latency);
    for (int32_t i = 0; i < 5; ++i) {
        const float exact = static_cast<float>(i + 1) * height * 0.2f;
        float h = std::trunc(exact);
        // Rounds a positive height up to a whole unit. For a height of 32 the bars are 6.4, 12.8,
        // 19.2, 25.6 and 32, drawn as 7, 13, 20, 26 and 32. Subtracting h from y + height keeps
        // their lower edges on one line.
        if (exact > 0.0f && h != exact) h += 1.0f;
        const bool on = i < lit;
        Gui_DrawOutlinedBox(on ? 0xFF008000u : 0xFF800000u, on ? 0xFF20FF20u : 0xFFFF2020u, x + static_cast<float>(i) * spacing,
                            y + height - h, 20.0f, spacing - 1.0f, h);
    }
}

// The icon is square, 32 units at scale 1; a scale of 1.5 gives 48.
void OnlineMenu_DrawIcon(float x, float y, float depth, float scale)
{
    const float side = 32.0f * scale;
    Gui_DrawTextureSized(Texture_FindByHash(ONLINE_MENU_ICON_TEXTURE), 0xFFFFFFFFu, x, y, depth, side, side);
}

void OnlineMenu_ResetState() { g_onlineMenu = ONLINE_MENU_STATE{}; }
