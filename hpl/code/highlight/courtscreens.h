// The arena's court-side screens: the screens of the arena scene show the rendered frame through
// the arena screen render target, which takes a copy of the frame just before a screen's node
// draws; the canned highlight clips are loaded for them when the game's first frame runs.
#pragma once

#include <cstdint>

enum : int32_t {
    COURT_SCREENS_OFF = 0,   // no game, or the stadium has no screens
    COURT_SCREENS_LIVE = 1,  // the screens show the frame
};

// Called by the game frame: once the stadium is loaded, the target is made over the screen's size
// and attached to the arena and court-side scenes, and the canned clips' load is asked for.
void CourtScreens_Update();
// At the game's unload, before the stadium goes: the screens let go of the target, which is freed,
// and the clips are unloaded.
void CourtScreens_Stop();
int32_t CourtScreens_GetState();
// The screen nodes that copy the frame before they draw, and the slot the canned clip loads into.
int32_t CourtScreens_GetScreenCount();
int32_t CourtScreens_GetClipSlot();
