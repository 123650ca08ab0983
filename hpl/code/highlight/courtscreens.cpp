/*
 * Turns the arena's screens on and off around a game, with one static record holding the state.
 * Update does its set-up once and then returns early until Stop puts the record back, so Stop has
 * to run before the screens of another stadium can be attached.
 */
#include "hpl/code/highlight/courtscreens.h"

#include "common/code/arena/stadium.h"
#include "gfx/model.h"
#include "basketball/code/highlightclips.h"

namespace {

struct COURT_SCREENS {
    int32_t state;
    int32_t screens;
    int32_t clipSlot;
    MODEL_INSTANCE* scenes[2];  // the arena and court-side scenes the target is attached to
};
COURT_SCREENS g_screens = {COURT_SCREENS_OFF, 0, -1, {nullptr, nullptr}};

}  // namespace

void CourtScreens_Update()
{
    if (g_screens.state != COURT_SCREENS_OFF) return;
    const STADIUM_STATE* stadium = Stadium_GetState();
    // Until the stadium and the target are ready the state stays off, so the next call tries
    // again.
    if (!stadium->loaded || stadium->arena == nullptr) return;
    // Made on the main thread at the game's first frame: the device takes render targets here.
    if (!ScreenTarget_Create()) return;
    // The scenes are remembered so that Stop detaches the same ones, whatever the stadium state
    // says by then.
    g_screens.scenes[0] = stadium->arena;
    g_screens.scenes[1] = stadium->courtSide;
    g_screens.screens = 0;
    for (MODEL_INSTANCE* scene : g_screens.scenes) g_screens.screens += ScreenTarget_AttachToNodes(scene);
    g_screens.clipSlot = HighlightClips_Load();
    g_screens.state = COURT_SCREENS_LIVE;
}

void CourtScreens_Stop()
{
    if (g_screens.state == COURT_SCREENS_OFF) return;
    for (MODEL_INSTANCE* scene : g_screens.scenes) ScreenTarget_DetachFromNodes(scene);
    ScreenTarget_Destroy();
    HighlightClips_UnloadAll();
    g_screens = COURT_SCREENS{COURT_SCREENS_OFF, 0, -1, {nullptr, nullptr}};
}

int32_t CourtScreens_GetState() { return g_screens.state; }
int32_t CourtScreens_GetScreenCount() { return g_screens.screens; }
int32_t CourtScreens_GetClipSlot() { return g_screens.clipSlot; }
