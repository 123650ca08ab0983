#include "hpl/code/menus/coachsdesk.h"
#include "common/code/roster/seasonqueries.h"
#include "common/code/shell/saveslots.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "basketball/code/presence.h"
#include "hpl/code/menus/playoffsscreens.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/audio/gameaudio.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/offseasontasks.h"
#include "zqresource/resource.h"

namespace {

// The context lives on the heap for the program's run: the loader may still hold it when the
// program's statics are destroyed.
struct DESK {
    ZQSTATICCONTEXT* context = nullptr;
    DESK_RESOURCE_STATE state = DESK_RESOURCES_UNLOADED;
    int32_t owned = 0;  // the desk queued the load (and so unloads it)
};
DESK g_desk;

// One hub a phase; phases outside the table fall back to the portal.
const MENU_DEFINITION* const kHubs[FRANCHISE_HUB_PHASES] = {
    &FranchiseMenu_HPLdotcom,      &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks,
    &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks,
    &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks, &FranchiseMenu_OffseasonTasks, &FranchiseMenu_HPLdotcom,
    &FranchiseMenu_HPLdotcom,      &PlayoffsMenu_Tree,
};

void Wait()
{
    Popup_WaitForLoads(Main_GetMenuSystem());
    // Without a menu system to show the wait on, the loader is run dry here.
    Loading_WaitIdle(Loading_GetManager());
    g_desk.state = DESK_RESOURCES_LOADED;
}

void DeskEntry(MENU_CONTROLLER* menu)
{
    Franchise_LoadDeskResources(1);
    Presence_SetMode(GameSettings_GetRecord()->franchiseSetupSwitch != 0 ? FRANCHISE_PRESENCE_MODE_SETUP : FRANCHISE_PRESENCE_MODE);
    GameAudio_SwitchBankSet(FRANCHISE_DESK_BANK_MASK);
    GameSettings_SetGameType(FRANCHISE_DESK_GAME_TYPE);
    Menu_Push(menu, &FranchiseMenu_Calendar_DefaultMenu);
}

const MENU_ACTION kRefreshEntries[] = {MenuAction_CallPlain(QuickNav_RefreshEntries), MenuAction_End()};
const MENU_ACTION kUnload[] = {MenuAction_CallPlain(Franchise_UnloadDeskResources), MenuAction_End()};
const MENU_ACTION kEntry[] = {MenuAction_Call(DeskEntry), MenuAction_End()};
const MENU_ACTION kOpenHub[] = {MenuAction_Call(FranchiseHub_Open), MenuAction_End()};

const MENU_EVENT_PAIR kDeskEvents[] = {
    {MENU_EVENT_ENTER, kRefreshEntries}, {MENU_EVENT_EXIT, kUnload}, {MENU_EVENT_READY, kEntry}, {0, nullptr}};
const MENU_EVENT_PAIR kSelectorEvents[] = {{MENU_EVENT_ENTER, kOpenHub}, {0, nullptr}};

}  // namespace

void Franchise_LoadDeskResources(int32_t wait)
{
    // The franchise's own text load reads the same package: one copy of it is enough.
    if (g_desk.state == DESK_RESOURCES_UNLOADED && Resource_FindRootContext(Resource_GetGlobal(), FRANCHISE_DESK_ARCHIVE_HASH) != nullptr) {
        g_desk.state = DESK_RESOURCES_LOADED;
        return;
    }
    if (g_desk.state == DESK_RESOURCES_UNLOADED) {
        if (g_desk.context == nullptr) g_desk.context = new ZQSTATICCONTEXT();
        g_desk.owned = 1;
        Loading_LoadStaticContext(Loading_GetManager(), g_desk.context, FRANCHISE_DESK_ARCHIVE_HASH, FRANCHISE_DESK_ARCHIVE, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, u"hpl/code/menus/franchisemenu_coachsdesk", 86);
        g_desk.state = DESK_RESOURCES_QUEUED;
    }
    if (g_desk.state == DESK_RESOURCES_QUEUED && wait) Wait();
}

void Franchise_UnloadDeskResources()
{
    if (g_desk.state == DESK_RESOURCES_UNLOADED) return;
    if (g_desk.owned) Loading_UnloadByName(Loading_GetManager(), nullptr, FRANCHISE_DESK_ARCHIVE_HASH, nullptr);
    g_desk.owned = 0;
    g_desk.state = DESK_RESOURCES_UNLOADED;
}

int32_t Franchise_AreDeskResourcesLoaded() { return g_desk.state == DESK_RESOURCES_LOADED ? 1 : 0; }
DESK_RESOURCE_STATE Franchise_GetDeskResourceState() { return g_desk.state; }

const MENU_DEFINITION* FranchiseHub_ForPhase(int32_t phase)
{
    return phase >= 0 && phase < FRANCHISE_HUB_PHASES ? kHubs[phase] : &FranchiseMenu_HPLdotcom;
}

// The hub opens with no trail of the front end's bars behind it: back on the hub opens the mode's
// own bar (it went back to the game modes bar the mode was chosen from).
void FranchiseHub_Open(MENU_CONTROLLER* menu)
{
    QuickNav_ClearHistory(menu);
    Menu_Replace(menu, FranchiseHub_ForPhase(GameMode_GetPhase()));
}

void FranchiseHub_Return(MENU_CONTROLLER* menu) { Menu_PopToBaseAndReplace(menu, &FranchiseMenu_Calendar_DefaultMenu); }

void FranchiseRoster_ShowPendingHint(MENU_CONTROLLER* menu)
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE || !Franchise_GetMenuNoticeFlag()) return;
    TEXT_HANDLE glyph, label, out{};
    Button_GlyphParams(menu, 5, &glyph, &label);
    const TEXT_HANDLE format(FRANCHISE_TEXT_PENDING_HINT);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&glyph), TextArg(&label)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&glyph);
    TextHandle_Release(&label);
    Franchise_SetMenuNoticeFlag(0);
    Popup_ShowMessage(menu, out, Menu_GetPad(menu));
    TextHandle_Release(&out);
}

const MENU_DEFINITION FranchiseMenu_CoachsDesk = Menu_StandardPage(u"FranchiseMenu_CoachsDesk", kDeskEvents, nullptr, MENU_DEF_BASE);
const MENU_DEFINITION FranchiseMenu_Calendar_DefaultMenu =
    Menu_StandardPage(u"FranchiseMenu_Calendar_DefaultMenu", kSelectorEvents, nullptr, MENU_DEF_BASE);

void CoachsDesk_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->franchiseMenu = &FranchiseMenu_CoachsDesk;
    s->franchiseScoutFollowUp = DraftClass_FollowUp;
    SEASON_QUERIES* q = SeasonQuery_Get();
    q->loadDeskResources = Franchise_LoadDeskResources;
    q->unloadDeskResources = Franchise_UnloadDeskResources;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (CoachsDesk_InstallSaveSlots(), true);

}  // namespace
