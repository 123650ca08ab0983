/*
 * Prepares the shell for a first game in a few small steps, one step for a frame event, and then
 * swaps its own page for the quick-start team select. Progress lives in g_startup: the enter
 * handler stores the pad, the exit handler drops it, and the step word outlives the visit. A
 * second visit therefore finds the machine done and goes straight to the replacement. The first
 * step may create a profile for the pad, which the sign-in step then registers, so their order
 * matters.
 */
#include "hpl/code/menus/startupmenu.h"
#include "common/code/shell/gamequeries.h"

#include "basketball/code/presence.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/jukebox.h"
#include "common/code/txt/texthandle.h"
#include "core/strbuf.h"
#include "core/wstr.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/menus/teamselectoptions.h"

namespace {

// The front end's default user name.
constexpr uint32_t kTextDefaultUser = 0x3E1F6A2Du;
constexpr int32_t kUserSlotFirst = 0, kUserSlotLast = 14;

// The pad is -1 while no visit is in progress; the steps test for a pad of 0 or more before they
// use it.
STARTUP_STATE g_startup = {STARTUP_STEP_NONE, -1, 0};

void CheckAndPrepare(MENU_CONTROLLER* controller)
{
    // The save folder's records once a run; from then on the save manager saves on its own.
    Shell_RunStartupChecks(controller);
    // With no pad known there is nobody to ask for a name, so the keyboard is skipped as well.
    if (Profile_GetFirstActiveSlot() == nullptr && g_startup.pad >= 0) {
        // A cancelled or failed creation leaves no profile; the steps go on without one.
        if (Profile_CreateWithKeyboard(g_startup.pad, controller, 0, 1)) Profile_GetSlot(g_startup.pad);
    }
    MenuMusic_SetContext(2);
    Jukebox_LoadUserPlaylist(0);
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_288, 1);
    GameSettings_SetPlaylistStopped(0);
    Presence_SetMode(0);
}

void SignInDefaults(MENU_CONTROLLER* controller)
{
    // This test has to stay ahead of the block below, which fills and activates the same slot.
    if (!UserSlot_IsSignedIn(STARTUP_USER_SLOT_DEFAULT)) RosterHint_Arm(1);
    if (g_startup.pad >= 0) {
        // The pad's profile keeps its record under its own name from now on.
        const int32_t own = UserSlot_FromPort(g_startup.pad);
        if (!UserSlot_IsSignedIn(own)) MemoryCard_RegisterUserRecord(g_startup.pad, 0);
    }
    // The name is resolved into a zeroed buffer and ended before it is copied. The extension goes
    // on the file copy, so the displayed name stays without it.
    if (!UserSlot_IsSignedIn(STARTUP_USER_SLOT_DEFAULT)) {
        char16_t name[STARTUP_NAME_CHARACTERS] = {};
        TEXT_HANDLE text(kTextDefaultUser);
        ZQSTRINGBUFFER sb(name, STARTUP_NAME_CHARACTERS);
        TextHandle_Resolve(&text, &sb);
        StringBuffer_Terminate(&sb);
        // The file is the roster's: its name carries the roster's extension, by which the next
        // start's save listing knows it and loads it.
        char16_t file[USER_SLOT_NAME_LENGTH];
        Str_CopyBounded(file, name, USER_SLOT_NAME_LENGTH);
        MemoryCard_SetRosterExtension(file, USER_SLOT_NAME_LENGTH);
        UserSlot_Set(STARTUP_USER_SLOT_DEFAULT, 0, 0, file, name, 0);
        UserSlot_Activate(STARTUP_USER_SLOT_DEFAULT);
    }
    // Slots 0 and 14 get default settings and sliders just when nothing is signed in there, so
    // loaded records are not replaced.
    if (!UserSlot_IsSignedIn(kUserSlotFirst)) MemoryCard_RegisterDefaultSettings(0, 0);
    if (!UserSlot_IsSignedIn(kUserSlotLast)) MemoryCard_RegisterDefaultSliders(0, 0);
    UserSlot_ActivateAll();
    TeamSelect_PrepareQuickStart(controller);
}

const MENU_ACTION kEnter[] = {MenuAction_Call(Startup_Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Startup_Exit), MenuAction_End()};
const MENU_ACTION kUpdate[] = {MenuAction_Call(Startup_Update), MenuAction_End()};
// Back is marked as handled and does nothing more, so a press does not interrupt the steps.
const MENU_ACTION kBack[] = {MenuAction_Call(Menu_MarkBackHandled), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_FRAME, kUpdate}, {MENU_EVENT_BACK, kBack}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION StartupMenu = {
    nullptr, u"StartupMenu", kEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, MENU_DEF_BASE, 0,
};

// The step leaves STARTUP_STEP_NONE after CheckAndPrepare has returned, so during the first step
// the answer is still 0.
int32_t Startup_HasRun() { return g_startup.step != STARTUP_STEP_NONE ? 1 : 0; }

const STARTUP_STATE* Startup_GetState() { return &g_startup; }

void Startup_Reset() { g_startup = STARTUP_STATE{STARTUP_STEP_NONE, -1, 0}; }

void Startup_Enter(MENU_CONTROLLER* controller) { g_startup.pad = InputSync_GetSlotPad(Menu_GetPad(controller)); }

void Startup_Exit(MENU_CONTROLLER*) { g_startup.pad = -1; }

// Frame by frame on a first visit: checks (0 to 1), a plain move on (1 to 3), sign-in (3 to 2),
// then the replacement. The busy word turns away a frame event that arrives while a step is still
// running. Both ways out clear it; left set, it would block later visits too.
void Startup_Update(MENU_CONTROLLER* controller)
{
    if (g_startup.busy) return;
    g_startup.busy = 1;
    switch (g_startup.step) {
    case STARTUP_STEP_NONE:
        CheckAndPrepare(controller);
        g_startup.step = STARTUP_STEP_CHECKED;
        break;
    case STARTUP_STEP_CHECKED:
        g_startup.step = STARTUP_STEP_SIGN_IN;
        break;
    case STARTUP_STEP_SIGN_IN:
        SignInDefaults(controller);
        g_startup.step = STARTUP_STEP_DONE;
        break;
    default:
        TeamSelectOptions_SetWord(TEAMSELECT_OPTION_29C, 0);
        g_startup.busy = 0;
        Menu_Replace(controller, &TeamSelectMenu_QuickStartMenu);
        return;
    }
    g_startup.busy = 0;
}

// Bit n stands for slot n: with sides given to slots 0 and 2 the mask is 1 + 4 = 5.
uint32_t StartupMenu_GetControllerMask()
{
    uint32_t mask = 0;
    for (int32_t slot = 0; slot < TEAM_SELECT_PADS; ++slot)
        if (GameSettings_GetControllerSide(slot) != 0) mask |= 1u << slot;
    return mask;
}

void StartupMenu_InstallQueries()
{
    GameQuery_Get()->startupMenu = &StartupMenu;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (StartupMenu_InstallQueries(), true);

}  // namespace
