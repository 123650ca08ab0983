#include "hpl/code/overlay/scorebug.h"
#include "common/code/shell/gamequeries.h"

#include "hpl/code/overlay/banneroverlay.h"
#include "hpl/code/overlay/clipboardcallbacks.h"
#include "hpl/code/overlay/presentcallbacks.h"

#include "common/code/overlay2/overlaymanager.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/onlinegame.h"
#include "hpl/code/overlay/eventscorebug.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "basketball/code/ai/drill.h"

namespace {

static_assert(SCOREBUG_LAYOUT == BANNER_LAYOUT_DEFAULT, "the regular games' banner is the score bug");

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

// The score bug the game's set-up started. Its rule can change while a game runs (a drill that
// ends, the untimed word, an online set-up), and the shutdown has to end the one that holds the
// row texts and scenes: one left running kept them into the next game, whose set-up then
// released texts that the pool may have handed out again.
enum : int32_t { STARTED_NONE, STARTED_STANDARD, STARTED_SPECIAL };
int32_t g_started = STARTED_NONE;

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
                   OnlineGame_GetPending() == 0 && GameSettings_GetWords()->untimed == 0
               ? 1
               : 0;
}

int32_t ScoreBug_Init()
{
    if (ScoreBug_UseSpecial()) {
        g_started = STARTED_SPECIAL;
        return EventScoreBug_Init();
    }
    g_started = STARTED_STANDARD;
    // The banner starts held back; the league side shows it from the start until a display of
    // its own hides it.
    const int32_t ok = BannerOverlay_Init();
    BannerOverlay_Resume();
    return ok;
}

void ScoreBug_Shutdown()
{
    const int32_t started = g_started;
    g_started = STARTED_NONE;
    if (started == STARTED_SPECIAL || (started == STARTED_NONE && ScoreBug_UseSpecial())) {
        EventScoreBug_Shutdown();
        return;
    }
    BannerOverlay_Shutdown();
    Overlay_Remove(BannerOverlay_GetLayoutId());
}

void ScoreBug_Update(float dt)
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Update(dt);
        return;
    }
    BannerOverlay_Update(dt);
}

void ScoreBug_Show()
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Show();
    } else {
        BannerOverlay_Resume();
    }
}

void ScoreBug_Hide()
{
    if (ScoreBug_UseSpecial()) {
        EventScoreBug_Hide();
    } else {
        BannerOverlay_Suspend();
    }
}

int32_t ScoreBug_IsShown()
{
    if (ScoreBug_UseSpecial()) return EventScoreBug_IsShown();
    return BannerOverlay_IsFree();
}

void ScoreBug_Release()
{
    if (ScoreBug_UseSpecial()) ScoreBug_Unsuppress();
}

void ScoreBug_Hold()
{
    if (ScoreBug_UseSpecial()) ScoreBug_Suppress();
}

void ScoreBug_EnterMode5()
{
    if (ScoreBug_UseSpecial()) ScoreBug_Collapse();
}

void ScoreBug_StepMode()
{
    if (ScoreBug_UseSpecial()) {
        ScoreBug_Expand();
    } else if (IsDunkContest()) {
        BannerOverlay_ToggleStreetElement();
    }
}

// The league's banner draws with the overlays; only the special-event score bug draws itself.
void ScoreBug_Draw()
{
    if (ScoreBug_UseSpecial()) EventScoreBug_Draw();
}

OVERLAY_ELEMENT* ScoreBug_GetStandardElement() { return Overlay_Find(0, BannerOverlay_GetLayoutId()); }

void ScoreBug_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->scoreBugEnterMode5 = ScoreBug_EnterMode5;
    q->scoreBugStepMode = ScoreBug_StepMode;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (ScoreBug_InstallQueries(), true);

}  // namespace
