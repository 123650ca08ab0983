#include "hpl/code/menus/creditsmenu.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/shell/credits.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

namespace {

// A restart is marked: the engine sends the frame event again once the stack has changed, and
// without a credits resource the new roll is finished at once, so the next restart waits for the
// next frame rather than looping within this one.
CREDITS_MENU_STATE g_state = {};

void Start(MENU_CONTROLLER*) { Credits_Start(); }
void Stop(MENU_CONTROLLER*) { Credits_Stop(); }
void Draw(MENU_CONTROLLER*) { Credits_Draw(); }

const MENU_ACTION kStart[] = {MenuAction_Call(Start), MenuAction_End()};
const MENU_ACTION kStop[] = {MenuAction_Call(Stop), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Credits_OnFrame), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(Draw), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kStart}, {MENU_EVENT_EXIT, kStop}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_BEFORE_DRAW, kDraw}, {0, nullptr},
};
const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};

constexpr MENU_DEFINITION Screen()
{
    MENU_DEFINITION d = Menu_StandardPage(u"CreditsMenu", kEvents, nullptr, MENU_DEF_BASE | MENU_DEF_BACK);
    d.navigation = &kNavigation;
    return d;
}

}  // namespace

void Credits_OnFrame(MENU_CONTROLLER* menu)
{
    if (g_state.restarted) {
        g_state.restarted = 0;
        return;
    }
    Credits_Update(Menu_GetFrameTime(menu));
    if (!Credits_IsDone() || QuickNav_IsOpen(menu)) return;
    g_state.restarted = 1;
    ++g_state.restarts;
    Menu_PopToBaseAndReplace(menu, &CreditsMenu);
}

const CREDITS_MENU_STATE* CreditsMenu_GetState() { return &g_state; }
void CreditsMenu_Reset() { g_state = CREDITS_MENU_STATE{}; }

const MENU_DEFINITION CreditsMenu = Screen();
