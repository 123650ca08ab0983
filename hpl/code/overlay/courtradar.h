// The game's HUD modules: the one module a game draws beside its overlays, chosen once at game
// start (the drill challenge's presentation, the tutorial overlay, or the standard court radar),
// and the court radar itself: a small court diagram in the lower left of the screen with a marker
// for every player on the court and one for the ball, scrolled to follow the user's player.
#pragma once

#include <cstdint>

#include "basketball/code/ai/aigeom.h"
#include "core/hash.h"
#include "gfx/view.h"

struct MODEL_INSTANCE;

// Four operations in this order; the HUD slot skips a null one.
struct HUD_MODULE {
    void (*load)();
    void (*unload)();
    void (*update)(float dt);
    void (*draw)();
};

enum : int32_t {
    COURT_RADAR_DIAGRAM = 0,
    COURT_RADAR_BALL = 1,
    COURT_RADAR_HOME = 2,
    COURT_RADAR_AWAY = 3,
    COURT_RADAR_SCENES = 4,
    COURT_RADAR_CAMERA_TYPE = 4,  // the gameplay camera the radar is drawn with
};

constexpr NAME_HASH COURT_RADAR_PACKAGE = 0x3DF16510u;  // "GAMEDATA"
constexpr NAME_HASH COURT_RADAR_SCENE_NAMES[COURT_RADAR_SCENES] = {0x6039A2F1u, 0x62B1F1CFu, 0x6755B544u, 0xB0DC1B45u};
constexpr NAME_HASH COURT_RADAR_DIAGRAM_COLOUR = 0xD45246A1u;
constexpr uint32_t COURT_RADAR_DIAGRAM_TINT = 0x66FFFFFFu;
constexpr float COURT_RADAR_HALF_WIDTH = 775.4f;
constexpr float COURT_RADAR_HALF_LENGTH = 1432.56f;
constexpr float COURT_RADAR_MARKER_WIDTH = 64.0f;    // half the marker view's width
constexpr float COURT_RADAR_MARKER_HEIGHT = 112.0f;  // the marker view's height

struct COURT_RADAR_STATE {
    MODEL_INSTANCE* scenes[COURT_RADAR_SCENES];
    alignas(16) CAMERA_VIEW courtView;
    alignas(16) CAMERA_VIEW markerView;
    float diagramOffset[4];
    float diagramTime;
    float centre;     // court z at the top of the marker view
    float direction;  // the followed player's team's attacking direction
    RESPONSE_RAMP timeRamp;
    RESPONSE_RAMP centreRamp;
    int32_t enabled;
    int32_t visible;
    int32_t markersDrawn;  // markers of the latest draw, the ball's included
};

// The module for the game that starts: drill challenge, tutorial or court radar.
const HUD_MODULE* GameHud_SelectModule();
// Whether the game shows the street scoreboard in place of the player models' hook: a street game
// (the street kinds of game types 7 and 8), offline, with no drill or drill challenge running.
int32_t StreetHud_IsActive();
extern const HUD_MODULE CourtRadar_Module;

void CourtRadar_Load();
// The state goes back to blank; the scenes are not released (they belong to the game data).
void CourtRadar_Unload();
void CourtRadar_Update(float dt);
void CourtRadar_Draw();
// Whether the radar may draw this frame (the camera, the screens and the sequences over it).
int32_t CourtRadar_IsDrawable();
const COURT_RADAR_STATE* CourtRadar_GetState();
// The translation a marker's nodes move by to stand for court point (x, z), as drawn.
void CourtRadar_MarkerOffset(float x, float z, float* dx, float* dy);

// The player-introduction sequence never starts: always 0.
int32_t PlayerIntro_IsRunning();
