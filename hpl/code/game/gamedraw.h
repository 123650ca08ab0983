// The order in which a frame of the running game is drawn: the camera's view, the 3D arena scene
// pass by pass (with the court reflection and the halftime sequence), then the 2D layers. Every
// module named here draws itself; this module fixes when.
#pragma once

#include <cstdint>

#include "gfx/view.h"

enum : int32_t {
    GAME_DRAW_OVERLAY_FRAMES = 20,  // drawn frames before the loading overlay goes
};

struct GAME_DRAW_STATE {
    CAMERA_VIEW view;  // the view last applied for the game scene
};

// The game menu's draw: nothing while no game is loaded.
void Game_Draw();
// One drawn frame of the game's scene counted: the loading notice goes after the first few, and
// the floor's light map is taken once it is rendered.
void Game_CountDrawnFrame();
// Makes the view current and copies it into the game view.
void Game_ApplyView(CAMERA_VIEW* view);
CAMERA_VIEW* Game_GetView();
void Game_DrawScene();
// The game's scene in its camera's view, as the backdrop of an in-game menu's page (the game is
// held paused, so its picture stands still behind the menu); nothing while no game is loaded.
void Game_DrawSceneView();
void Game_DrawOverlays();
// The arena people's pass p: mascot, cheerleaders, mop boys, cameramen, spectators, coaches,
// referees, announcers.
void Game_DrawArenaPeople(int32_t pass);
// The reflection view around another drawer's reflected scene; the busy flag is set between them.
void Game_BeginReflection();
void Game_EndReflection();

// Answers the frame-buffer effects read at the start of every frame.
int32_t Game_IsDepthOfFieldAllowed();
int32_t Game_UseFrameEffects();
int32_t Game_UsesFrameEffectA();  // always 0
int32_t Game_UsesFrameEffectB();  // always 0
void Game_EndSceneHook();          // the frame-buffer effects' end of scene: nothing to do
