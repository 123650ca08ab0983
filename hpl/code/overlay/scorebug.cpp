#include "hpl/code/overlay/scorebug.h"

#include "hpl/code/overlay/clipboardcallbacks.h"
#include "hpl/code/overlay/presentcallbacks.h"

#include "common/code/overlay2/overlaymanager.h"
#include "common/code/standins/drills.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/online.h"
#include "common/code/standins/overlaymanagerhooks.h"
#include "hpl/code/overlay/teamcallbacks.h"

namespace {

constexpr int32_t kScoreBugList = 0;

// The standard side's state while it runs the layout itself.
struct STANDARD_SCOREBUG {
    int32_t hideCount;
};
STANDARD_SCOREBUG g_standard;

// The score bug's, the teams', the players', the clipboard's and the presentation's callbacks are in the registry before the main
// routine runs.
struct REGISTER_SCOREBUG_CALLBACKS {
    REGISTER_SCOREBUG_CALLBACKS()
    {
        TeamCallbacks_Register();
        ClipboardCallbacks_Register();
        PresentCallbacks_Register();
    }
} g_registerScoreBugCallbacks;

bool IsDunkContest()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    return s->gameType == 7 && (s->subType == 4 || s->subType == 5);
}

}  // namespace

int32_t ScoreBug_UseSpecial()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    return (s->gameType == 7 || s->gameType == 8) && !Drill_IsActive() && !OnlineGame_IsActive() &&
                   OnlineSetup_GetPendingWord() == 0 && GameSettings_GetWords()->untimed == 0
               ? 1
               : 0;
}

int32_t ScoreBug_Init()
{
    if (ScoreBug_UseSpecial()) return EventScoreBug_Init();
    g_standard = {};
    StandardScoreBug_Init();
    OVERLAY_ELEMENT* e = Overlay_Add(kScoreBugList, SCOREBUG_LAYOUT);
    if (e == nullptr) return 0;
    OverlayElem_SetFreeWhenFinished(e, 0);
    OverlayElem_SetAnimateOut(e, 0);
    return 1;
}

void ScoreBug_Shutdown()
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Shutdown();
        return;
    }
    StandardScoreBug_Shutdown();
    Overlay_Remove(SCOREBUG_LAYOUT);
    g_standard = {};
}

void ScoreBug_Update(float dt)
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Update(dt);
        return;
    }
    StandardScoreBug_Update(dt);
    if (OVERLAY_ELEMENT* e = ScoreBug_GetStandardElement()) OverlayElem_SetVisible(e, g_standard.hideCount == 0 ? 1 : 0);
}

void ScoreBug_Show()
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Show();
    } else if (g_standard.hideCount > 0) {
        --g_standard.hideCount;
    }
}

void ScoreBug_Hide()
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Hide();
    } else {
        ++g_standard.hideCount;
    }
}

int32_t ScoreBug_IsShown()
{
    if (ScoreBug_UseSpecial()) return EventScoreBug_IsShown();
    return g_standard.hideCount == 0 ? 1 : 0;
}

void ScoreBug_Release()
{
    if (ScoreBug_UseSpecial()) EventScoreBug_Release();
}

void ScoreBug_Hold()
{
    if (ScoreBug_UseSpecial()) EventScoreBug_Hold();
}

void ScoreBug_EnterMode5()
{
    if (ScoreBug_UseSpecial()) EventScoreBug_EnterMode5();
}

void ScoreBug_StepMode()
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_StepMode();
    } else if (IsDunkContest()) {
        StandardScoreBug_StepMode();
    }
}

OVERLAY_ELEMENT* ScoreBug_GetStandardElement() { return Overlay_Find(0, SCOREBUG_LAYOUT); }
