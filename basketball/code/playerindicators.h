// The in-game player indicators: the name plate over a player's head (name or number and name,
// a status icon, a meter for the user's player or the play-art grid for the others), the rings
// under his feet, the controller arrows, the pointer at the screen border for a controlled
// player who is off screen and the distance-marker line. All are placed in one screen view of
// 640 x 448 units, centred, y up; the gameplay pass decides who gets which.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct TEXTURE_RECORD;
struct TEXT_BOX;

// Resource names in the game data.
constexpr NAME_HASH INDICATOR_POINTER_MODEL = Hash_NarrowConst("indicator_pointer");
constexpr NAME_HASH INDICATOR_ICON_TEXTURES[5] = {Hash_NarrowConst("indicator_icon_hot"), Hash_NarrowConst("indicator_icon_star"),
                                                  Hash_NarrowConst("indicator_icon_shooter"), Hash_NarrowConst("indicator_icon_scorer"),
                                                  Hash_NarrowConst("indicator_icon_clutch")};
enum : int32_t {
    INDICATOR_MODEL_SHADOW_RING = 0,
    INDICATOR_MODEL_BASE_RING = 1,
    INDICATOR_MODEL_METER = 2,
    INDICATOR_MODEL_ICON_PLATE = 3,
    INDICATOR_MODEL_DISTANCE = 4,
    INDICATOR_MODEL_GRID = 5,
    INDICATOR_MODELS = 6,
    INDICATOR_ICONS = 5,
    INDICATOR_ICON_NONE = 5,
    INDICATOR_ARROW_TYPES = 8,
    INDICATOR_DISTANCE_PAIRS = 11,
    INDICATOR_METER_ELEMENTS = 5,
    INDICATOR_GRID_CELLS = 9,
    INDICATOR_PLATE_LINES = 3,
    INDICATOR_PLATE_NAME = 0,
    INDICATOR_PLATE_NUMBER_AND_NAME = 1,
    INDICATOR_PLATE_OFF = 2,
};
constexpr NAME_HASH INDICATOR_MODEL_NAMES[INDICATOR_MODELS] = {
    Hash_NarrowConst("indicator_shadowring"), Hash_NarrowConst("indicator_basering"), Hash_NarrowConst("indicator_meter"),
    Hash_NarrowConst("indicator_iconplate"),  Hash_NarrowConst("indicator_distance"), Hash_NarrowConst("indicator_playgrid")};
constexpr NAME_HASH INDICATOR_POINTER_TEXTURE = Hash_NarrowConst("indicator_pointer_tex");
constexpr NAME_HASH INDICATOR_RING_TEXTURE = Hash_NarrowConst("indicator_ring_tex");
constexpr NAME_HASH INDICATOR_PLATE_FONT = 0x5F578240u;
constexpr NAME_HASH INDICATOR_COLOUR_PARAM = 0x9015351Fu;
constexpr NAME_HASH INDICATOR_TEXTURE_PARAM = Hash_NarrowConst("indicator_texture");
// The meter's five elements and the grid's nine cells, by mesh name.
extern const NAME_HASH INDICATOR_METER_MESHES[INDICATOR_METER_ELEMENTS];
extern const NAME_HASH INDICATOR_GRID_MESHES[INDICATOR_GRID_CELLS];
extern const NAME_HASH INDICATOR_DISTANCE_MESHES[INDICATOR_DISTANCE_PAIRS][2];

constexpr float INDICATOR_VIEW_HALF_WIDTH = 320.0f;
constexpr float INDICATOR_VIEW_HALF_HEIGHT = 224.0f;
constexpr float INDICATOR_POINTER_LENGTH = 103.2f;
constexpr float INDICATOR_POINTER_FAR = 4000.0f;  // beyond the border, the pointer's smallest
constexpr uint32_t INDICATOR_GREY = 0xFF808080u;

// An arrow type's two texture rectangles (u0, v0, u1, v1).
struct INDICATOR_ARROW {
    float rects[2][4];
};
extern const INDICATOR_ARROW INDICATOR_ARROWS[INDICATOR_ARROW_TYPES];

// Where the off-screen pointer went: centred screen units, its size and angle.
struct INDICATOR_POINTER {
    float x, y;
    float size;
    ANGLE16 angle;
};

struct PLAYER_INDICATORS {
    int32_t active;
    MODEL_INSTANCE* pointerModel;
    TEXTURE_RECORD* icons[INDICATOR_ICONS];
    MODEL_INSTANCE* models[INDICATOR_MODELS];
    TEXTURE_RECORD* pointerTexture;
    TEXTURE_RECORD* ringTexture;
    uint32_t font;
    float halfWidth, halfHeight;  // the screen view's half extents
    int32_t widescreen;
    int32_t namePlateMode;  // INDICATOR_PLATE_*
    int32_t hotDisplay;     // the hot player's icon shown
    int32_t arrowsOn[2];    // the two gated arrow wrappers
    char16_t plateText[64];
    int32_t plateWidth;
    int32_t plateIcon;
    float distanceTime;
    // What the last draws did (the gameplay pass and tests read them).
    float lastRingHeight;
    uint32_t lastRingColour;
    INDICATOR_POINTER lastPointer;
    int32_t distanceShown;
    int32_t meterShown;
    uint32_t gridColours[INDICATOR_GRID_CELLS];
    uint32_t ringsDrawn, platesDrawn, arrowsDrawn, pointersDrawn, markersDrawn;
    uint32_t ringsAsked, arrowsAsked;  // calls while active, on screen or not
    // The play-art grid of the plates of the other players: the play runner's mode (3 all
    // cells, 4 one cell lit), its cell and its heading offset.
    int32_t gridMode, gridRow, gridColumn;
    ANGLE16 gridHeading;
};

// Cleared and set up by the game's init-module thread once the game data is loaded.
void PlayerIndicators_Init();
void PlayerIndicators_Reset();
// The scene pass notes its view: the overlay passes draw the floor rings through it.
void PlayerIndicators_NoteSceneView();
void PlayerIndicators_SetActive(int32_t active);
const PLAYER_INDICATORS* PlayerIndicators_Get();
void PlayerIndicators_SetNamePlateMode(int32_t mode);
void PlayerIndicators_SetPlayArt(int32_t mode, int32_t row, int32_t column, ANGLE16 headingOffset);

// A world point on the floor in centred screen units; false when behind the camera.
int32_t PlayerIndicators_Project(float x, float y, float z, float* sx, float* sy);
// Strictly inside the screen view.
int32_t PlayerIndicators_IsOnScreen(float x, float z);

// The plate text's transform for a plate over the indicator-view point (x, y): the text's own
// downward lines run down the screen, its origin 16 units above the point, in layout units.
void PlayerIndicators_PlateTextMatrix(float x, float y, MATRIX4* out);
// The plate's text box in the given font, set on that transform: one plain run of the name.
void PlayerIndicators_PlateTextBox(TEXT_BOX* box, uint32_t font, const MATRIX4* upright);
void PlayerIndicators_DrawNamePlate(const VECTOR4* position, const PLAYER_RECORD* player, int32_t slot, int32_t user, float meter);
void PlayerIndicators_DrawShadowRing(const VECTOR4* position);
void PlayerIndicators_DrawBaseRing(const VECTOR4* position, uint32_t colour);
void PlayerIndicators_DrawControllerRing(const VECTOR4* position, int32_t controller);
void PlayerIndicators_DrawControllerArrow(int32_t type, const VECTOR4* position, int32_t controller);
void PlayerIndicators_DrawOffscreenPointer(const PLAYER_RECORD* player, float x, float z, int32_t controller);
void PlayerIndicators_DrawDistanceMarkers(const VECTOR4* from, const VECTOR4* to);

// The gameplay pass's arrow wrappers: the controlled player's (an arrow on screen, the border
// pointer off it), the pass target's and the teammate's (each gated by its option).
void PlayerIndicators_DrawPlayerArrow(const VECTOR4* position, int32_t controller, int32_t type);
void PlayerIndicators_DrawPassArrow(const VECTOR4* position, int32_t controller, int32_t type);
void PlayerIndicators_DrawTeammateArrow(const VECTOR4* position, int32_t controller);

// Pieces of the above, for their callers and tests.
float PlayerIndicators_RingLift(int32_t controller);
// The pointer for a projected point outside the view (centred units); 0 when it is inside.
int32_t PlayerIndicators_PlacePointer(float px, float py, INDICATOR_POINTER* out);
// The plate text of a player for the mode; false when nothing is shown.
int32_t PlayerIndicators_PlateText(const PLAYER_RECORD* player, int32_t slot, int32_t mode, char16_t* out, int32_t capacity);
int32_t PlayerIndicators_ChooseIcon(const PLAYER_RECORD* player, int32_t user, int32_t hot, float* scale);
int32_t PlayerIndicators_MeterElements(float meter);
// Distance-marker pairs shown for a horizontal distance (cm).
int32_t PlayerIndicators_DistancePairs(float distance);
