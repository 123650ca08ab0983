/*
 * Draws the markers that tell users who and where the players are: name plates with icon, meter or
 * play-art grid, floor rings, arrows over heads, pointers at the screen border and distance
 * markers. One shared state, g_ind, holds the models, textures, view size and switches, which
 * PlayerIndicators_Init fills and the draw calls read. Screen indicators first project a court
 * point through the current view, and only then switch to a flat screen view that puts the old one
 * back on leaving. Controller rings are drawn through the scene view noted earlier by
 * PlayerIndicators_NoteSceneView. The draw calls also leave counters and last-drawn values in the
 * state, readable through PlayerIndicators_Get.
 */
#include "basketball/code/playerindicators.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/floormarkers.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/hotcold.h"
#include "common/code/camera/camera.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/playercards.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/roster/rosterrecords.h"
#include "core/vecmat.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

const NAME_HASH INDICATOR_METER_MESHES[INDICATOR_METER_ELEMENTS] = {
    Hash_NarrowConst("meter_0"), Hash_NarrowConst("meter_1"), Hash_NarrowConst("meter_2"), Hash_NarrowConst("meter_3"),
    Hash_NarrowConst("meter_4")};
const NAME_HASH INDICATOR_GRID_MESHES[INDICATOR_GRID_CELLS] = {
    Hash_NarrowConst("grid_0"), Hash_NarrowConst("grid_1"), Hash_NarrowConst("grid_2"), Hash_NarrowConst("grid_3"), Hash_NarrowConst("grid_4"),
    Hash_NarrowConst("grid_5"), Hash_NarrowConst("grid_6"), Hash_NarrowConst("grid_7"), Hash_NarrowConst("grid_8")};
const NAME_HASH INDICATOR_DISTANCE_MESHES[INDICATOR_DISTANCE_PAIRS][2] = {
    {Hash_NarrowConst("mark_0a"), Hash_NarrowConst("mark_0b")},   {Hash_NarrowConst("mark_1a"), Hash_NarrowConst("mark_1b")},
    {Hash_NarrowConst("mark_2a"), Hash_NarrowConst("mark_2b")},   {Hash_NarrowConst("mark_3a"), Hash_NarrowConst("mark_3b")},
    {Hash_NarrowConst("mark_4a"), Hash_NarrowConst("mark_4b")},   {Hash_NarrowConst("mark_5a"), Hash_NarrowConst("mark_5b")},
    {Hash_NarrowConst("mark_6a"), Hash_NarrowConst("mark_6b")},   {Hash_NarrowConst("mark_7a"), Hash_NarrowConst("mark_7b")},
    {Hash_NarrowConst("mark_8a"), Hash_NarrowConst("mark_8b")},   {Hash_NarrowConst("mark_9a"), Hash_NarrowConst("mark_9b")},
    {Hash_NarrowConst("mark_10a"), Hash_NarrowConst("mark_10b")}};

// The arrow sheet is a 4 x 4 grid of cells: each type's head and its glow.
const INDICATOR_ARROW INDICATOR_ARROWS[INDICATOR_ARROW_TYPES] = {
    {{{0.00f, 0.00f, 0.25f, 0.25f}, {0.00f, 0.50f, 0.25f, 0.75f}}}, {{{0.25f, 0.00f, 0.50f, 0.25f}, {0.25f, 0.50f, 0.50f, 0.75f}}},
    {{{0.50f, 0.00f, 0.75f, 0.25f}, {0.50f, 0.50f, 0.75f, 0.75f}}}, {{{0.75f, 0.00f, 1.00f, 0.25f}, {0.75f, 0.50f, 1.00f, 0.75f}}},
    {{{0.00f, 0.25f, 0.25f, 0.50f}, {0.00f, 0.75f, 0.25f, 1.00f}}}, {{{0.25f, 0.25f, 0.50f, 0.50f}, {0.25f, 0.75f, 0.50f, 1.00f}}},
    {{{0.50f, 0.25f, 0.75f, 0.50f}, {0.50f, 0.75f, 0.75f, 1.00f}}}, {{{0.75f, 0.25f, 1.00f, 0.50f}, {0.75f, 0.75f, 1.00f, 1.00f}}},
};

namespace {

PLAYER_INDICATORS g_ind{};

// Works out at 16/9, about 1.778: the factor by which the half width of the indicator view grows
// on a widescreen display.
constexpr float kWideFactor = 16.0f / 9.0f * 0.11111111f * 9.0f;
// The pointer's inset from the border, horizontal and vertical, by the widescreen flag.
constexpr float kPointerMargin[2][2] = {{24.0f, 24.0f}, {40.0f, 24.0f}};
constexpr float kPlateLift = 16.0f;
constexpr float kPlateMinWidth = 36.0f;
constexpr float kIconLift = 20.0f, kMeterLift = 21.0f;
constexpr float kIconDepth = 600.0f;
// Small enough that an arrow over a head stays clear of the plate above it.
constexpr float kArrowSize = 24.0f;
constexpr float kArrowLift = 4.0f;
constexpr float kDistanceStep = 1.0f / 60.0f, kDistanceStart = 0.0f, kDistanceEnd = 1.0f;
constexpr float kRingScaleXZ = 0.9f;
// 200 degrees in 16-bit angle units, where a full turn is 65536: 200 * 65536 / 360 gives 36408
// after truncation.
constexpr ANGLE16 kRingTurn = static_cast<ANGLE16>(200 * 65536 / 360);
constexpr float kDegree = 65536.0f / 360.0f;
// The screen projection the layouts draw with is 480 units high.
constexpr float kLayoutUnits = 480.0f / 448.0f;
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u;
constexpr uint32_t kPlateColour = 0xFFFFFFFFu, kPlateShadow = 0xFF000000u;

template <typename T>
T* Find(NAME_HASH name, NAME_HASH type)
{
    return static_cast<T*>(Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0}));
}

uint32_t ControllerColour(int32_t controller)
{
    // A negative controller means nobody is driving the player, and he gets the grey. For the
    // others the top byte is forced to full, so a colour stored without alpha still draws opaque.
    if (controller < 0) return INDICATOR_GREY;
    return GameSettings_GetControllerColor(controller) | 0xFF000000u;
}

// Matches either the mesh's hash or the node's own and returns the first hit. A null model gives
// null, which Show accepts, so the callers can chain the two without tests.
SCENE_NODE* NodeOfMesh(MODEL_INSTANCE* m, NAME_HASH mesh)
{
    for (uint32_t i = 0; m != nullptr && i < m->nodeCount; ++i)
        if (m->nodes[i].meshNameHash == mesh || m->nodes[i].nameHash == mesh) return &m->nodes[i];
    return nullptr;
}

void Show(SCENE_NODE* n, bool shown)
{
    if (n == nullptr) return;
    // Only the hidden bit is changed; the node's other flags stay as they were.
    n->flags = shown ? (n->flags & ~uint32_t(NODE_HIDDEN)) : (n->flags | NODE_HIDDEN);
}

MATRIX4 Placement(float sx, float sy, float sz, ANGLE16 yaw, float x, float y, float z)
{
    alignas(16) MATRIX4 r;
    // Rotation first, then the axis scaling, and the translation written last, so neither of the
    // first two can alter the place.
    Math_MatRotationY(&r, yaw);
    Gui_ScaleMatrixAxes(&r, sx, sy, sz);
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

// Each draw puts the indicator model at `at` afresh (its nodes keep their own places).
void PlaceModel(MODEL_INSTANCE* model, const MATRIX4& at) { Model_PlaceNodes(model, &at); }

void DrawModel(MODEL_INSTANCE* model, const MATRIX4& at, uint32_t colour)
{
    if (model == nullptr) return;
    // The models are shared by all players, so the placement is written anew just before each draw
    // and holds only for that draw.
    PlaceModel(model, at);
    Marker_DrawModel(model, colour);
}

// The screen view the 2D indicators draw in, the game's view kept to be put back.
struct SCREEN_PASS {
    alignas(16) CAMERA_VIEW saved;
    alignas(16) CAMERA_VIEW flat;
    // Construction saves the current view and applies the flat one, and destruction restores it,
    // so every return after the declaration puts the game's view back. A court point must be
    // projected before one of these is declared, because the projection reads the current view.
    SCREEN_PASS()
    {
        View_GetCurrent(&saved);
        const VECTOR4 none{0, 0, 0, 0};
        Layout_SetupScreenProjection(&flat, Layout_GetScreenView(), &none);
        View_UpdateAll(&flat);
        View_Apply(&flat);
    }
    ~SCREEN_PASS() { View_Apply(&saved); }
};

// The view the frame's scene was drawn in, noted by the scene pass.
alignas(16) CAMERA_VIEW g_sceneView;
bool g_sceneViewNoted = false;

// A floor ring drawn from the overlay passes, whose own view is the screen's, goes through the
// scene's view: it stands at the player's feet, not at his court point taken as a screen point.
struct SCENE_VIEW_PASS {
    alignas(16) CAMERA_VIEW saved;
    SCENE_VIEW_PASS()
    {
        View_GetCurrent(&saved);
        // If no scene view has been noted yet, the current view stays in force, and the destructor
        // simply applies it again.
        if (g_sceneViewNoted) View_Apply(&g_sceneView);
    }
    ~SCENE_VIEW_PASS() { View_Apply(&saved); }
};

// Turns indicator units, 448 to the screen height, into layout units, 480 to the height: y = 224
// becomes 240. Depth is passed through unscaled.
PRIM_VERTEX ScreenVertex(float x, float y, float z, uint32_t colour, float u, float v)
{
    return PRIM_VERTEX{x * kLayoutUnits, y * kLayoutUnits, z, colour, u, v};
}

// A quad about a centre, turned by the angle, in screen units.
void Quad(TEXTURE_RECORD* texture, float cx, float cy, float z, float halfLength, float halfWidth, ANGLE16 angle, const float* uv,
          uint32_t colour)
{
    // The corners are in triangle strip order, and each is turned about the centre before the
    // layout scaling. The rectangle is read as left, top, right, bottom; since y runs up here, the
    // lower corners take the bottom edge of the cell.
    const PRIM_DESC desc = Prim_OverlayDesc(texture);
    auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_STRIP, &desc, nullptr));
    // Without vertex space nothing was begun, so the function leaves without the matching
    // Prim_End.
    if (v == nullptr) return;
    const float c = Math_CosAngle16(angle), s = Math_SinAngle16(angle);
    const float corners[4][2] = {{-halfLength, -halfWidth}, {-halfLength, halfWidth}, {halfLength, -halfWidth}, {halfLength, halfWidth}};
    const float us[4] = {uv[0], uv[0], uv[2], uv[2]}, vs[4] = {uv[3], uv[1], uv[3], uv[1]};
    for (int32_t k = 0; k < 4; ++k) {
        const float x = cx + corners[k][0] * c - corners[k][1] * s, y = cy + corners[k][0] * s + corners[k][1] * c;
        *v++ = ScreenVertex(x, y, z, colour, us[k], vs[k]);
    }
    Prim_End(4);
}

bool Inside(float sx, float sy) { return std::fabs(sx) < g_ind.halfWidth && std::fabs(sy) < g_ind.halfHeight; }

void CopyText(char16_t* out, int32_t capacity, const char16_t* text)
{
    // Cuts the text to fit and always terminates it: with room for 4, "Smith" becomes "Smi". The
    // capacity must be at least 1, since the terminator is written in any case; a null text gives
    // an empty string.
    int32_t n = 0;
    for (; text != nullptr && text[n] != 0 && n + 1 < capacity; ++n) out[n] = text[n];
    out[n] = 0;
}

void AppendAscii(char16_t* out, int32_t capacity, const char* text)
{
    // The search for the end stays inside the buffer. If no terminator is found there, both writes
    // below are skipped and the buffer stays as it is.
    int32_t n = 0;
    while (n < capacity && out[n] != 0) ++n;
    for (int32_t k = 0; text[k] != 0 && n + 1 < capacity; ++k) out[n++] = static_cast<char16_t>(text[k]);
    if (n < capacity) out[n] = 0;
}

void AppendNumber(char16_t* out, int32_t capacity, int32_t value)
{
    char digits[12];
    int32_t n = 0;
    // Negating in unsigned arithmetic keeps the lowest int32 value valid, where a signed negation
    // would overflow. The digits come out last first, so 205 is collected as 5, 0, 2 and then
    // copied backwards; the do-while makes zero print as one digit.
    uint32_t v = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10u);
        v /= 10u;
    } while (v != 0 && n < 11);
    char text[13];
    int32_t k = 0;
    if (value < 0) text[k++] = '-';
    while (n > 0) text[k++] = digits[--n];
    text[k] = 0;
    AppendAscii(out, capacity, text);
}

// The player's state record mode and cell drive the play-art grid; no record, no grid.
void DrawGrid(float x, float y, float plateWidth, int32_t mode, int32_t row, int32_t column, ANGLE16 headingOffset)
{
    MODEL_INSTANCE* grid = g_ind.models[INDICATOR_MODEL_GRID];
    // Mode 3 shows the nine cells all black, mode 4 lights one of them, and any other mode draws
    // no grid. The lit index is row * 3 + column, so row 1, column 2 is cell 5.
    if (mode != 3 && mode != 4) return;
    for (int32_t i = 0; i < INDICATOR_GRID_CELLS; ++i)
        g_ind.gridColours[i] = mode == 4 && i == row * 3 + column ? kRed : kBlack;
    if (grid == nullptr) return;
    // The camera heading is part of the yaw, so the grid turns with the camera and keeps its
    // relation to the court.
    alignas(16) MATRIX4 m = Placement(0.5f, 0.5f, 0.5f, static_cast<ANGLE16>(32768 + Camera_GetHeading() - headingOffset), 0, 0, 0);
    Math_MatRotateX(&m, static_cast<ANGLE16>(-45.0f * kDegree));
    m.m[3][0] = (x + plateWidth * 0.5f + 14.0f) * kLayoutUnits;
    m.m[3][1] = (y + 12.0f) * kLayoutUnits;
    PlaceModel(grid, m);
    // One colour a draw: the black cells first, then the lit one alone.
    for (const uint32_t colour : {kBlack, kRed}) {
        int32_t shown = 0;
        for (int32_t i = 0; i < INDICATOR_GRID_CELLS; ++i) {
            const bool on = g_ind.gridColours[i] == colour;
            Show(NodeOfMesh(grid, INDICATOR_GRID_MESHES[i]), on);
            shown += on ? 1 : 0;
        }
        if (shown > 0) Marker_DrawModel(grid, colour);
    }
}

}  // namespace

const PLAYER_INDICATORS* PlayerIndicators_Get() { return &g_ind; }

void PlayerIndicators_Init()
{
    // Everything is reset before the lookups, so a second call starts clean. The models and
    // textures are looked up only here: one that is not loaded yet stays null until the next call,
    // and its indicator is then left out.
    g_ind = PLAYER_INDICATORS{};
    g_ind.active = 1;
    g_ind.pointerModel = Find<MODEL_INSTANCE>(INDICATOR_POINTER_MODEL, RESOURCE_TYPE_SCNE);
    for (int32_t i = 0; i < INDICATOR_ICONS; ++i) g_ind.icons[i] = Find<TEXTURE_RECORD>(INDICATOR_ICON_TEXTURES[i], RESOURCE_TYPE_TXTR);
    for (int32_t i = 0; i < INDICATOR_MODELS; ++i) {
        g_ind.models[i] = Find<MODEL_INSTANCE>(INDICATOR_MODEL_NAMES[i], RESOURCE_TYPE_SCNE);
        Marker_PrepareModel(g_ind.models[i]);
    }
    Marker_PrepareModel(g_ind.pointerModel);
    g_ind.pointerTexture = Find<TEXTURE_RECORD>(INDICATOR_POINTER_TEXTURE, RESOURCE_TYPE_TXTR);
    g_ind.ringTexture = Find<TEXTURE_RECORD>(INDICATOR_RING_TEXTURE, RESOURCE_TYPE_TXTR);
    g_ind.font = INDICATOR_PLATE_FONT;
    g_ind.widescreen = Display_IsWidescreen() != 0 ? 1 : 0;
    // Inside, the pointer border and the plate width all work from these half sizes, so they have
    // to agree with the widescreen flag set just above.
    g_ind.halfWidth = INDICATOR_VIEW_HALF_WIDTH * (g_ind.widescreen ? kWideFactor : 1.0f);
    g_ind.halfHeight = INDICATOR_VIEW_HALF_HEIGHT;
    g_ind.hotDisplay = 1;
    g_ind.arrowsOn[0] = g_ind.arrowsOn[1] = 1;
    g_ind.distanceTime = kDistanceStart;
}

void PlayerIndicators_Reset()
{
    // Drops the model and texture pointers along with every setting, and forgets the noted scene
    // view, so later rings fall back to the view that is current when they are drawn.
    g_ind = PLAYER_INDICATORS{};
    g_sceneViewNoted = false;
}

void PlayerIndicators_NoteSceneView()
{
    // Takes the view that is current at the call, so it has to be called while the scene's own
    // view is applied, not from an overlay pass.
    View_GetCurrent(&g_sceneView);
    g_sceneViewNoted = true;
}
void PlayerIndicators_SetActive(int32_t active) { g_ind.active = active != 0 ? 1 : 0; }

void PlayerIndicators_SetNamePlateMode(int32_t mode)
{
    // A mode outside the known range falls back to the plain name, so the stored mode is always a
    // valid one.
    g_ind.namePlateMode = mode >= INDICATOR_PLATE_NAME && mode <= INDICATOR_PLATE_OFF ? mode : INDICATOR_PLATE_NAME;
}

// Projects a world point through the current view and gives its place in indicator units. The
// result is 1 only for a point in front of the camera; the coordinates are written either way, and
// the offscreen pointer makes use of them.
int32_t PlayerIndicators_Project(float x, float y, float z, float* sx, float* sy)
{
    alignas(16) CAMERA_VIEW view;
    View_GetCurrent(&view);
    const VECTOR4 p{x, y, z, 1.0f};
    VECTOR4 pixel{};
    const float k = View_ProjectPoint(&view, &p, &pixel);
    int32_t rect[6] = {};
    View_GetViewportRect(&view, rect);
    // An empty viewport rectangle is replaced by 640 x 448, which also avoids a division by zero
    // below.
    const float high = rect[3] > 0 ? static_cast<float>(rect[3]) : 448.0f;
    const float wide = rect[2] > 0 ? static_cast<float>(rect[2]) : 640.0f;
    // Pixels to the indicator view: 448 units high, centred, y up.
    *sx = (pixel.x - static_cast<float>(rect[0]) - wide * 0.5f) * 448.0f / high;
    *sy = (static_cast<float>(rect[1]) + high * 0.5f - pixel.y) * 448.0f / high;
    return k > 0.0f ? 1 : 0;
}

int32_t PlayerIndicators_IsOnScreen(float x, float z)
{
    float sx = 0, sy = 0;
    // Tests the floor point, at height 0, and needs it both in front of the camera and within the
    // view.
    return PlayerIndicators_Project(x, 0.0f, z, &sx, &sy) && Inside(sx, sy) ? 1 : 0;
}

// Controller 0 gets 14 * 0.05 + 2 = 2.7 and controller 3 gets 2.55, so no two controllers share a
// height and all these rings lie above the base ring's 2.0.
float PlayerIndicators_RingLift(int32_t controller) { return static_cast<float>(14 - controller) * 0.05f + 2.0f; }

// Puts a pointer on the border for a point outside the view. Returns 0 and leaves the output
// untouched when the point is inside, where an arrow over the head is used instead.
int32_t PlayerIndicators_PlacePointer(float px, float py, INDICATOR_POINTER* out)
{
    // Makes the calculation work even when PlayerIndicators_Init has not set the view size.
    if (g_ind.halfWidth <= 0.0f) g_ind.halfWidth = INDICATOR_VIEW_HALF_WIDTH, g_ind.halfHeight = INDICATOR_VIEW_HALF_HEIGHT;
    if (Inside(px, py)) return 0;
    const float* margin = kPointerMargin[g_ind.widescreen ? 1 : 0];
    const float bx = g_ind.halfWidth - margin[0], by = g_ind.halfHeight - margin[1];
    // The nearer of the two borders the line from the centre crosses.
    float t = 1.0f;
    // With a border at 296 by 200, the point (592, 100) gives the ratios 0.5 and 2, so t = 0.5 and
    // the pointer stands at (296, 50). The tests against zero keep a point on an axis from
    // dividing by zero.
    if (std::fabs(px) > 0.0f) t = std::min(t, bx / std::fabs(px));
    if (std::fabs(py) > 0.0f) t = std::min(t, by / std::fabs(py));
    const float length = std::sqrt(px * px + py * py);
    // The distance left beyond the border shrinks the pointer slightly: 300 units take 25 down to
    // about 23.9. The cap at INDICATOR_POINTER_FAR sets the smallest size.
    const float beyond = std::min(length * (1.0f - t), INDICATOR_POINTER_FAR);
    out->x = px * t;
    out->y = py * t;
    out->size = 25.0f - beyond * 0.00375f;
    out->angle = Math_Atan2ToAngle(py, px);
    return 1;
}

// Builds the plate's text and returns 0 when there is nothing to draw: no player, no room, or
// plates turned off. In the long mode slot 0 with jersey 23 and the name Smith gives "P1 #23
// Smith".
int32_t PlayerIndicators_PlateText(const PLAYER_RECORD* player, int32_t slot, int32_t mode, char16_t* out, int32_t capacity)
{
    if (capacity <= 0) return 0;
    out[0] = 0;
    if (player == nullptr || mode == INDICATOR_PLATE_OFF) return 0;
    // A player without names goes by his position and number.
    const char16_t* name = player->lastName != nullptr && player->lastName[0] != 0 ? player->lastName : PlayerName_FormatInitialLast(player);
    if (mode != INDICATOR_PLATE_NUMBER_AND_NAME) {
        CopyText(out, capacity, name);
        return 1;
    }
    const int32_t jersey = PlayerName_GetJersey(player);
    AppendAscii(out, capacity, "P");
    AppendNumber(out, capacity, slot + 1);
    AppendAscii(out, capacity, " #");
    // Numbers of 100 and more are no jersey numbers: the plate says so.
    if (jersey >= 0 && jersey < 100)
        AppendNumber(out, capacity, jersey);
    else
        AppendAscii(out, capacity, "--");
    AppendAscii(out, capacity, " ");
    // The name goes in at the terminator just written. At least one place is left there, so
    // CopyText's need for a capacity of 1 is met however short the buffer is.
    int32_t n = 0;
    while (out[n] != 0) ++n;
    CopyText(out + n, capacity - n, name);
    return 1;
}

// The first match wins, so the order of the tests is the priority: a hot player, then a top
// overall rating, then the two ratings checked for a user's player or the one checked for the
// others. The hot icon alone gets the larger scale, and the scale is written in every case.
int32_t PlayerIndicators_ChooseIcon(const PLAYER_RECORD* player, int32_t user, int32_t hot, float* scale)
{
    if (hot) {
        *scale = 0.4f;
        return 0;
    }
    *scale = 0.25f;
    if (player == nullptr) return INDICATOR_ICON_NONE;
    if (RosterRating_GetOverallRaw(player) >= 0.9f) return 1;
    if (user) {
        if (PlayerRating_ClampedA(player) >= 88) return 4;
        return PlayerRating_ClampedB(player) >= 90 ? 2 : INDICATOR_ICON_NONE;
    }
    return RosterRating_GetOverallRawNoTeam(player) >= 0.9f ? 3 : INDICATOR_ICON_NONE;
}

int32_t PlayerIndicators_MeterElements(float meter)
{
    // The result is the number of steps passed, and a value equal to a step does not count as
    // passed: 0.8 is above the first three steps and gives 3, while exactly 0.55 gives 0. The
    // steps must stay in rising order, because the count stops at the first one not reached.
    static constexpr float kSteps[INDICATOR_METER_ELEMENTS] = {0.55f, 0.65f, 0.75f, 0.85f, 0.95f};
    int32_t n = 0;
    while (n < INDICATOR_METER_ELEMENTS && meter > kSteps[n]) ++n;
    return n;
}

int32_t PlayerIndicators_DistancePairs(float distance)
{
    // The first pair appears beyond 30.48 and another follows every 91.44. A distance of 200
    // passes 30.48 and 121.92 but not 213.36, so it shows 2 pairs; the count never exceeds the
    // number of pairs in the model.
    int32_t n = 0;
    while (n < INDICATOR_DISTANCE_PAIRS && distance > 30.48f + 91.44f * static_cast<float>(n)) ++n;
    return n;
}

// Text lays its lines out downwards while the indicator view runs y up: like the menus' texts the
// plate's is drawn through the axis scaling (1, -1, 1), its place in the translation.
void PlayerIndicators_PlateTextMatrix(float x, float y, MATRIX4* out)
{
    *out = MATRIX4{{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {x * kLayoutUnits, (y + kPlateLift) * kLayoutUnits, 0, 1}}};
}

void PlayerIndicators_PlateTextBox(TEXT_BOX* box, uint32_t font, const MATRIX4* upright)
{
    TextBox_Init(box);
    TextBox_SetFont(box, font);
    // A dark copy a unit down and right, behind the name, keeps it legible over the white of the
    // crowd and the lines; the box's own shadow, two units aside and a unit nearer, covered the
    // name and made every label read twice.
    TextBox_SetStyleFlags(box, 1);
    TextBox_SetShadowColour(box, kPlateShadow);
    TextBox_SetShadowOffset(box, 1.0f, 1.0f, -1.0f, 0.0f);
    TextBox_SetColour(box, kPlateColour);
    TextBox_SetAlign(box, TEXTBOX_ALIGN_CENTRE);
    TextBox_SetAux(box, upright);
    TextBox_SetVAlign(box, TEXTBOX_VALIGN_BASELINE);
    // The box stays at the origin because the matrix already carries the plate's place; a position
    // here would be added to it.
    TextBox_SetPosition(box, 0.0f, 0.0f, 0.0f);
}

void PlayerIndicators_DrawNamePlate(const VECTOR4* position, const PLAYER_RECORD* player, int32_t slot, int32_t user, float meter)
{
    if (!g_ind.active || player == nullptr || position == nullptr || g_ind.font == 0 || g_ind.namePlateMode == INDICATOR_PLATE_OFF) return;
    float x = 0, y = 0;
    // Projected while the game's view is still current, since SCREEN_PASS replaces it a few lines
    // below. A plate is drawn only when its point itself is inside the view, so plates are not
    // clamped to the border.
    if (!PlayerIndicators_Project(position->x, position->y, position->z, &x, &y) || !Inside(x, y)) return;
    if (!PlayerIndicators_PlateText(player, slot, g_ind.namePlateMode, g_ind.plateText, 64)) return;
    SCREEN_PASS pass;
    TEXT_BOX box;
    alignas(16) MATRIX4 upright;
    PlayerIndicators_PlateTextMatrix(x, y, &upright);
    PlayerIndicators_PlateTextBox(&box, g_ind.font, &upright);
    const float measured = static_cast<float>(TextBox_MeasureString(&box, g_ind.plateText));
    const float aspect = g_ind.widescreen ? kWideFactor : 1.0f;
    // The widescreen factor in the aspect and the one in the half width cancel, so the result is
    // the measured text width rounded to whole units, and at least 36. The icon to the left and
    // the meter or grid to the right are placed from it, so short names do not pull them together.
    const float width = std::max(kPlateMinWidth, std::round(measured * aspect * (2.0f * INDICATOR_VIEW_HALF_WIDTH) / (2.0f * g_ind.halfWidth)));
    g_ind.plateWidth = static_cast<int32_t>(width);
    TextBox_DrawString(&box, g_ind.plateText);

    float scale = 0.25f;
    const int32_t hot = g_ind.hotDisplay && HotCold_GetLevel(player) >= HOTCOLD_WARM ? 1 : 0;
    g_ind.plateIcon = PlayerIndicators_ChooseIcon(player, user, hot, &scale);
    MODEL_INSTANCE* plate = g_ind.models[INDICATOR_MODEL_ICON_PLATE];
    // The chosen index is checked against the table, and a missing texture also gives null. In
    // either case the icon model is not drawn, while the name and the meter still are.
    TEXTURE_RECORD* icon = g_ind.plateIcon < INDICATOR_ICONS ? g_ind.icons[g_ind.plateIcon] : nullptr;
    if (plate != nullptr && icon != nullptr) {
        const MATRIX4 at = Placement(scale, scale, 1.0f, 32768, (x - 10.0f - width * 0.5f) * kLayoutUnits,
                                     (y + kPlateLift + kIconLift) * kLayoutUnits, -kIconDepth);
        // The icon model is shared by all plates, so every one of its materials is given this
        // player's texture before each draw. The material array is stepped by hand in units of
        // sizeof(MATERIAL).
        for (uint32_t i = 0; plate->materials != nullptr && i < plate->materialCount; ++i) {
            MATERIAL* m = reinterpret_cast<MATERIAL*>(plate->materials + i * sizeof(MATERIAL));
            Material_BindTexture(m, icon, INDICATOR_TEXTURE_PARAM);
        }
        DrawModel(plate, at, kPlateColour);
    }
    if (user) {
        g_ind.meterShown = PlayerIndicators_MeterElements(meter);
        MODEL_INSTANCE* m = g_ind.models[INDICATOR_MODEL_METER];
        // The lit elements are the first ones in the table's order; the rest are hidden, so the
        // flags of the previous player's meter do not carry over.
        for (int32_t i = 0; m != nullptr && i < INDICATOR_METER_ELEMENTS; ++i) Show(NodeOfMesh(m, INDICATOR_METER_MESHES[i]), i < g_ind.meterShown);
        DrawModel(m, Placement(0.22f, 0.22f, 1.0f, 0, (x + 10.0f + width * 0.5f) * kLayoutUnits, (y + kPlateLift + kMeterLift) * kLayoutUnits, 0.0f),
                  ControllerColour(slot));
    } else {
        DrawGrid(x, y, width, g_ind.gridMode, g_ind.gridRow, g_ind.gridColumn, g_ind.gridHeading);
    }
    ++g_ind.platesDrawn;
}

void PlayerIndicators_DrawShadowRing(const VECTOR4* position)
{
    if (!g_ind.active || position == nullptr) return;
    // Drawn at height 1, below the base ring at 2, so the half-transparent black lies under the
    // coloured ring.
    DrawModel(g_ind.models[INDICATOR_MODEL_SHADOW_RING], Placement(1, 1, 1, 0, position->x, 1.0f, position->z), 0x80000000u);
}

// Uses the view that is current when it is called, unlike the controller ring, so it belongs in
// the scene's own pass.
void PlayerIndicators_DrawBaseRing(const VECTOR4* position, uint32_t colour)
{
    if (!g_ind.active || position == nullptr) return;
    g_ind.lastRingColour = colour;
    g_ind.lastRingHeight = 2.0f;
    DrawModel(g_ind.models[INDICATOR_MODEL_BASE_RING], Placement(1, 1, 1, 0, position->x, 2.0f, position->z), colour);
    ++g_ind.ringsDrawn;
}

void PlayerIndicators_DrawControllerRing(const VECTOR4* position, int32_t controller)
{
    if (!g_ind.active || position == nullptr) return;
    // Counted before the tests below, so the difference between rings asked for and rings drawn
    // shows how many were turned away.
    ++g_ind.ringsAsked;
    if (GameSettings_GetGameType() == GAME_TYPE_SPECIAL_EVENT && GameSettings_GetSubType() == 5) return;
    // The scene view has to be in place before the screen test, because that test projects through
    // the current view; in an overlay pass it would otherwise measure the floor point against the
    // flat screen.
    SCENE_VIEW_PASS pass;
    if (!PlayerIndicators_IsOnScreen(position->x, position->z)) return;
    const uint32_t colour = ControllerColour(controller);
    // Each controller a little higher, so rings on one spot never fight for the same depth.
    const float lift = PlayerIndicators_RingLift(controller);
    g_ind.lastRingColour = colour;
    g_ind.lastRingHeight = lift;
    // Adding the camera heading keeps the ring's pattern at the same angle to the viewer; the cast
    // drops any full turn from the sum.
    const ANGLE16 turn = static_cast<ANGLE16>(kRingTurn + Camera_GetHeading());
    DrawModel(g_ind.models[INDICATOR_MODEL_BASE_RING], Placement(kRingScaleXZ, 1.0f, kRingScaleXZ, turn, position->x, lift, position->z), colour);
    ++g_ind.ringsDrawn;
}

void PlayerIndicators_DrawControllerArrow(int32_t type, const VECTOR4* position, int32_t controller)
{
    if (!g_ind.active || position == nullptr || type < 0 || type >= INDICATOR_ARROW_TYPES) return;
    ++g_ind.arrowsAsked;
    float x = 0, y = 0;
    // The projection has to come before SCREEN_PASS takes over the current view. An arrow whose
    // point is off screen is dropped here; the choice of a border pointer is made in
    // PlayerIndicators_DrawPlayerArrow.
    if (!PlayerIndicators_Project(position->x, position->y, position->z, &x, &y) || !Inside(x, y)) return;
    SCREEN_PASS pass;
    const uint32_t colour = ControllerColour(controller);
    const float h = kArrowSize * 0.5f;
    // Draws the head and then the glow in the same place, the glow at a depth of -0.005 so the two
    // do not share one. The quad is 24 units high and its centre is 16 above the point, so its
    // lower edge stands 4 units clear of it.
    for (int32_t k = 0; k < 2; ++k)
        Quad(g_ind.pointerTexture, x, y + kArrowLift + h, -0.005f * static_cast<float>(k), h, h, 0, INDICATOR_ARROWS[type].rects[k], colour);
    ++g_ind.arrowsDrawn;
}

void PlayerIndicators_DrawOffscreenPointer(const PLAYER_RECORD* player, float x, float z, int32_t controller)
{
    (void)player;
    if (!g_ind.active) return;
    ++g_ind.arrowsAsked;
    float sx = 0, sy = 0;
    const int32_t front = PlayerIndicators_Project(x, 0.0f, z, &sx, &sy);
    // Behind the camera the projection mirrors: the pointer points the other way.
    if (!front) sx = -sx, sy = -sy;
    INDICATOR_POINTER p{};
    // Returns before the view is switched if the point turns out to be inside, so nothing has to
    // be put back in that case.
    if (!PlayerIndicators_PlacePointer(sx, sy, &p)) return;
    g_ind.lastPointer = p;
    SCREEN_PASS pass;
    // The pointer's length follows the size from PlayerIndicators_PlacePointer, with 25 as full
    // size: a size of 24 draws it at 96 percent.
    const float half = INDICATOR_POINTER_LENGTH * 0.5f * p.size / 25.0f;
    // The first arrow of the atlas points down its cell: turned a quarter, it points along the
    // pointer's angle, its length across the cell.
    Quad(g_ind.pointerTexture, p.x, p.y, 0.0f, half * 0.5f, half, static_cast<ANGLE16>(p.angle + 16384), INDICATOR_ARROWS[0].rects[0],
         ControllerColour(controller));
    ++g_ind.pointersDrawn;
}

void PlayerIndicators_DrawDistanceMarkers(const VECTOR4* from, const VECTOR4* to)
{
    if (!g_ind.active || from == nullptr || to == nullptr) return;
    const float dx = to->x - from->x, dz = to->z - from->z;
    // Only the distance along the floor counts; the heights of the two points are ignored.
    g_ind.distanceShown = PlayerIndicators_DistancePairs(std::sqrt(dx * dx + dz * dz));
    // The animation moves on by a sixtieth at each call and starts over after passing 1, so it
    // takes about sixty calls to run through. All the markers share this one clock, which also
    // advances when the model is missing.
    g_ind.distanceTime += kDistanceStep;
    if (g_ind.distanceTime > kDistanceEnd) g_ind.distanceTime = kDistanceStart;
    MODEL_INSTANCE* m = g_ind.models[INDICATOR_MODEL_DISTANCE];
    if (m == nullptr) return;
    for (int32_t i = 0; i < INDICATOR_DISTANCE_PAIRS; ++i)
        for (int32_t k = 0; k < 2; ++k) Show(NodeOfMesh(m, INDICATOR_DISTANCE_MESHES[i][k]), i < g_ind.distanceShown);
    Model_SetAnimTime(m, g_ind.distanceTime);
    // The markers stand at the target point and are turned along the line from the first point to
    // it, at a fixed height of 2.
    const ANGLE16 along = Math_Atan2ToAngle(dx, dz);
    DrawModel(m, Placement(0.15f, 0.15f, 0.15f, along, to->x, 2.0f, to->z), 0xFFFFFFFFu);
    ++g_ind.markersDrawn;
}

void PlayerIndicators_DrawPlayerArrow(const VECTOR4* position, int32_t controller, int32_t type)
{
    if (position == nullptr) return;
    // The choice between arrow and pointer is made from the floor point, and the two branches
    // exclude each other, so a player never gets both. A negative type selects arrow 5.
    if (PlayerIndicators_IsOnScreen(position->x, position->z))
        PlayerIndicators_DrawControllerArrow(type >= 0 ? type : 5, position, controller);
    else
        PlayerIndicators_DrawOffscreenPointer(nullptr, position->x, position->z, controller);
}

void PlayerIndicators_DrawPassArrow(const VECTOR4* position, int32_t controller, int32_t type)
{
    // Has its own switch and draws no border pointer, so a receiver off the screen gets no mark
    // from this call.
    if (g_ind.arrowsOn[0]) PlayerIndicators_DrawControllerArrow(type >= 0 ? type : 5, position, controller);
}

void PlayerIndicators_DrawTeammateArrow(const VECTOR4* position, int32_t controller)
{
    if (g_ind.arrowsOn[1]) PlayerIndicators_DrawControllerArrow(5, position, controller);
}

void PlayerIndicators_SetPlayArt(int32_t mode, int32_t row, int32_t column, ANGLE16 headingOffset)
{
    // The mode is stored as given, since DrawGrid ignores every value but 3 and 4.
    g_ind.gridMode = mode;
    // A row or column outside 0 to 2 becomes 0, which keeps row * 3 + column within the nine
    // cells.
    g_ind.gridRow = row >= 0 && row < 3 ? row : 0;
    g_ind.gridColumn = column >= 0 && column < 3 ? column : 0;
    g_ind.gridHeading = headingOffset;
}
