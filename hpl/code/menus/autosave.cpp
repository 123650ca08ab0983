#include "hpl/code/menus/autosave.h"
#include "common/code/shell/gamequeries.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

constexpr int32_t kControllers = 14;

AUTOSAVE_STATE g_autosave;

// One user on the active list, and saving allowed until the save step has taken him.
void ActivateUser()
{
    AUTOSAVE_STATE& s = g_autosave;
    UserSlot_ClearActive();
    UserSlot_Activate(s.users[s.index]);
    MemoryCard_SetAutosaveAllowed(1);
    s.step = AUTOSAVE_WAIT;
}

void DrawUnder(MENU_CONTROLLER*)
{
    if (GameQuery_IsLoaded()) Game_DrawScene();
}

void EndOfGameOpened(MENU_CONTROLLER*)
{
    g_autosave.nextMenu = &SlideOnNav_PauseMenu_EndOfGameBase;
    g_autosave.endOfGameStarted = 0;
}

void EndOfGameReady(MENU_CONTROLLER* controller)
{
    if (g_autosave.endOfGameStarted) return;
    g_autosave.endOfGameStarted = 1;
    MemoryCard_SetAutosaveAllowed(1);
    AutoSave_Run(controller);
}

void EndOfGameExit(MENU_CONTROLLER*) { MemoryCard_SetAutosaveAllowed(0); }

void TryFinishAction(MENU_CONTROLLER* controller) { AutoSave_TryFinish(controller); }

}  // namespace

void AutoSave_RequestReset() { g_autosave.resetRequested = 1; }
int32_t AutoSave_IsResetRequested() { return g_autosave.resetRequested; }

void AutoSave_Run(MENU_CONTROLLER* controller)
{
    // The users of a mode left since the last run are forgotten before the pending ones queue.
    if (g_autosave.resetRequested) {
        AUTOSAVE_STATE& s = g_autosave;
        s.count = 0;
        s.index = 0;
        s.step = AUTOSAVE_ACTIVATE;
        s.endOfGameStarted = 0;
        s.resetRequested = 0;
    }
    UserSlot_QueueRequests();
    if (controller != nullptr) Menu_PushOverlay(controller, &AutoSaveMenu);
}

void AutoSave_SetNextMenu(const MENU_DEFINITION* menu) { g_autosave.nextMenu = menu; }

void AutoSaveMenu_OnOpen(MENU_CONTROLLER*)
{
    AUTOSAVE_STATE& s = g_autosave;
    s.index = 0;
    s.step = AUTOSAVE_ACTIVATE;
    s.count = 0;
    const int32_t active = UserSlot_ActiveCount();
    for (int32_t i = 0; i < active && s.count < USER_SLOT_COUNT; ++i) s.users[s.count++] = UserSlot_ActiveSlot(i);
    UserSlot_ClearActive();
    s.savedPermission = MemoryCard_IsAutosaveAllowed();
    MemoryCard_SetAutosaveAllowed(0);
}

int32_t AutoSave_TryFinish(MENU_CONTROLLER* controller)
{
    AUTOSAVE_STATE& s = g_autosave;
    if (s.count != 0 && s.index < s.count) return 0;
    MemoryCard_SetAutosaveAllowed(s.savedPermission);
    const MENU_DEFINITION* next = s.nextMenu;
    s.nextMenu = nullptr;
    // Once finished the run is empty, so that a second look at it finds nothing to do.
    s.count = s.index = 0;
    if (controller == nullptr) return 1;
    if (next != nullptr) {
        Menu_PopToBaseAndReplace(controller, next);
    } else {
        Menu_Pop(controller);
    }
    return 1;
}

void AutoSaveMenu_OnFrame(MENU_CONTROLLER* controller)
{
    AUTOSAVE_STATE& s = g_autosave;
    if (AutoSave_TryFinish(controller)) return;
    if (s.step == AUTOSAVE_WAIT) {
        // Before the save folder's start-up load the save step does not run: nobody would take
        // him, and the overlay goes on without his save rather than wait for ever.
        if (!MemoryCard_IsInteractive()) UserSlot_ClearActive();
        if (UserSlot_ActiveCount() != 0) return;  // the save step has not taken him yet
        ++s.index;
        s.step = AUTOSAVE_DONE;
        MemoryCard_SetAutosaveAllowed(0);
        return;
    }
    if (s.index >= s.count) return;
    if (s.step == AUTOSAVE_ACTIVATE || UserSlot_IsSignedIn(s.users[s.index])) {
        ActivateUser();
    } else {
        s.step = AUTOSAVE_ACTIVATE;  // a slot without a user: taken on the next frame
    }
}

const AUTOSAVE_STATE* AutoSave_GetState() { return &g_autosave; }

void AutoSave_ActivateControllerUsers()
{
    UserSlot_ClearActive();
    for (int32_t c = kControllers - 1; c >= 0; --c) {
        const PROFILE_SLOT* profile = GameSettings_GetControllerProfile(c);
        if (profile != nullptr) UserSlot_Activate(UserSlot_FromPort(Profile_GetSlotIndex(profile)));
    }
}

namespace {

const MENU_ACTION kOpenActions[] = {MenuAction_Call(AutoSaveMenu_OnOpen), MenuAction_End()};
const MENU_ACTION kReadyActions[] = {MenuAction_Call(TryFinishAction), MenuAction_End()};
const MENU_ACTION kFrameActions[] = {MenuAction_Call(AutoSaveMenu_OnFrame), MenuAction_End()};
const MENU_ACTION kDrawActions[] = {MenuAction_Call(DrawUnder), MenuAction_End()};
const MENU_EVENT_PAIR kAutoSaveEvents[] = {
    {MENU_EVENT_ENTER, kOpenActions}, {MENU_EVENT_READY, kReadyActions},
    {MENU_EVENT_FRAME, kFrameActions}, {MENU_EVENT_DRAW, kDrawActions},
    {0, nullptr},
};

const MENU_ACTION kEndOpenActions[] = {MenuAction_Call(EndOfGameOpened), MenuAction_End()};
const MENU_ACTION kEndReadyActions[] = {MenuAction_Call(EndOfGameReady), MenuAction_End()};
const MENU_ACTION kEndExitActions[] = {MenuAction_Call(EndOfGameExit), MenuAction_End()};
const MENU_EVENT_PAIR kEndOfGameEvents[] = {
    {MENU_EVENT_ENTER, kEndOpenActions}, {MENU_EVENT_READY, kEndReadyActions},
    {MENU_EVENT_EXIT, kEndExitActions}, {0, nullptr},
};

}  // namespace

// Always pushed as an overlay: the screen under it stays drawn.
const MENU_DEFINITION AutoSaveMenu = {
    nullptr, u"AutoSaveMenu", kAutoSaveEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0,
};

const MENU_DEFINITION AutoSaveMenu_EndOfGame = {
    nullptr, u"AutoSaveMenu_EndOfGame", kEndOfGameEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"autosave", nullptr, nullptr, 0, 0, MENU_DEF_BASE,
    0,
};
