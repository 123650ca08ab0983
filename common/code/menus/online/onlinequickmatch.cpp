/*
 * Six menu records share one set of match criteria, g_quick. Entering a record runs its open
 * action, which has Prepare rebuild the criteria; select or confirm then sends them through
 * OnlineMatch_StartQuickMatch to the installed menu hook. A start that succeeds replaces the menus
 * above the base with the lobby, and one that fails leaves the record open. The exit action
 * releases the search and clears the active word. Confirm sends whatever g_quick holds, so the
 * enter action has to come first.
 */
#include "common/code/menus/online/onlinequickmatch.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/online/onlinelobby.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/online/onlinematch.h"

namespace {

// Shared by all six records, so the last one entered decides its contents. Exit clears the active
// word but leaves the description readable.
struct QUICK_MATCH_STATE {
    ONLINE_MATCH_CRITERIA description = {};
    int32_t active = 0;
};
QUICK_MATCH_STATE g_quick;

enum : int32_t { kRanked = 0, kKind = 4, kStyle = 5 };

// Starting from the defaults keeps the last record's choices out. A negative ranked or style, or a
// kind of 0 or below, writes nothing: OpenUnranked (0, 1, 0) sets words 0, 4 and 5 to 0, 1 and 0,
// while OpenNormal's -1 keeps the default ranked word.
void Prepare(int32_t ranked, int32_t kind, int32_t style)
{
    OnlineMatch_DefaultCriteria(&g_quick.description);
    // Cleared after the defaults, so OpenVip's style of -1 ends as 0, whatever the default was.
    g_quick.description.words[kStyle] = 0;
    if (ranked >= 0) g_quick.description.words[kRanked] = ranked;
    if (kind > 0) g_quick.description.words[kKind] = kind;
    if (style >= 0) g_quick.description.words[kStyle] = style;
    g_quick.active = 1;
}
void OpenNormal(MENU_CONTROLLER*) { Prepare(-1, 1, 0); }
void OpenVip(MENU_CONTROLLER*) { Prepare(-1, 0, -1); }
void OpenStreet(MENU_CONTROLLER*) { Prepare(-1, 1, 1); }
void OpenDunk(MENU_CONTROLLER*) { Prepare(-1, 1, 2); }
void OpenTeam(MENU_CONTROLLER*) { Prepare(-1, 2, 0); }
void OpenUnranked(MENU_CONTROLLER*) { Prepare(0, 1, 0); }
void Exit(MENU_CONTROLLER*)
{
    OnlineMatch_ReleaseSearch();
    g_quick.active = 0;
}
void Confirm(MENU_CONTROLLER* c)
{
    // Stored before the start, so OnlineMenu_GetController answers this controller while the hook
    // runs.
    OnlineMenu_SetController(c);
    // The players of a quick match meet in the lobby: a hosted match's challenge is listed there,
    // and a console that hosts waits there for its opponent.
    if (OnlineMatch_StartQuickMatch(c, &g_quick.description)) Menu_PopToBaseAndReplace(c, &OnlineHybridLobby_Menu);
}
void Lost(MENU_CONTROLLER* c) { OnlineMenu_OnServiceRequirementFailed(c); }

const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(Confirm), MenuAction_End()};
const MENU_ACTION kLost[] = {MenuAction_Call(Lost), MenuAction_End()};
// For Normal this makes kNormalOpen and kNormalEvents; the {0, nullptr} pair ends the table.
#define QUICK_EVENTS(name, open)                                                                                      \
    const MENU_ACTION k##name##Open[] = {MenuAction_Call(open), MenuAction_End()};                                     \
    const MENU_EVENT_PAIR k##name##Events[] = {{MENU_EVENT_ENTER, k##name##Open}, {MENU_EVENT_EXIT, kExit},          \
                                               {MENU_EVENT_SELECT, kConfirm},     {MENU_EVENT_CONFIRM, kConfirm},    \
                                               {39, kLost},                       {0, nullptr}};
QUICK_EVENTS(Normal, OpenNormal)
QUICK_EVENTS(Street, OpenStreet)
QUICK_EVENTS(Dunk, OpenDunk)
QUICK_EVENTS(Team, OpenTeam)
QUICK_EVENTS(Unranked, OpenUnranked)
const MENU_ACTION kVipOpen[] = {MenuAction_Call(OpenVip), MenuAction_End()};
// Written out by hand because this table has no select or confirm pair: the VIP record prepares
// its criteria but starts no search from here.
const MENU_EVENT_PAIR kVipEvents[] = {{MENU_EVENT_ENTER, kVipOpen}, {MENU_EVENT_EXIT, kExit}, {39, kLost}, {0, nullptr}};
#undef QUICK_EVENTS

// Signed in is what a quick match needs here: the user's record and the roster requirements wait
// on downloads the match flow does not use.
const int32_t kRequirements[] = {3, 0};
// The values are positional, so they must stay in the field order of MENU_DEFINITION.
constexpr MENU_DEFINITION Record(const char16_t* name, const MENU_EVENT_PAIR* events)
{
    return MENU_DEFINITION{nullptr, name,    events,        Menu_StandardHandler, 0,       nullptr, 1,       nullptr,
                           nullptr, nullptr, nullptr,       kRequirements,        nullptr, nullptr, nullptr, nullptr,
                           nullptr, &ONLINENAV_NAVIGATION, 0, 0,                   MENU_DEF_BACK | MENU_DEF_SELECT, 0};
}

}  // namespace

const MENU_DEFINITION OnlineQuickMatch_Menu = Record(u"OnlineQuickMatch_Menu", kNormalEvents);
const MENU_DEFINITION OnlineQuickMatch_VIPMenu = Record(u"OnlineQuickMatch_VIPMenu", kVipEvents);
const MENU_DEFINITION OnlineQuickMatch_StreetMenu = Record(u"OnlineQuickMatch_StreetMenu", kStreetEvents);
const MENU_DEFINITION OnlineQuickMatch_DunkMenu = Record(u"OnlineQuickMatch_DunkMenu", kDunkEvents);
const MENU_DEFINITION OnlineQuickMatch_TeamMenu = Record(u"OnlineQuickMatch_TeamMenu", kTeamEvents);
const MENU_DEFINITION OnlineQuickMatch_UnrankedMenu = Record(u"OnlineQuickMatch_UnrankedMenu", kUnrankedEvents);

const ONLINE_MATCH_CRITERIA* OnlineQuickMatch_GetDescription() { return &g_quick.description; }
int32_t OnlineQuickMatch_IsActive() { return g_quick.active; }

int32_t OnlineMatch_StartQuickMatch(MENU_CONTROLLER* controller, const ONLINE_MATCH_CRITERIA* description)
{
    const ONLINE_MENU_HOOKS* h = OnlineMenu_GetHooks();
    if (h == nullptr || h->startQuickMatch == nullptr || description == nullptr) return 0;
    // The flag brackets the hook call and is cleared whether or not the match started; the checks
    // above return before it is raised.
    OnlineMenu_SetInProgress(1);
    const int32_t started = h->startQuickMatch(controller, description);
    OnlineMenu_SetInProgress(0);
    return started;
}
