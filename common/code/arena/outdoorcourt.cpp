/*
 * Draws the outdoor surroundings in two passes around the arena. OutdoorCourt_Init gathers the
 * lamp glows, the sun or moon and the trees from the arena model by name; the pre-draw paints the
 * sky and fog tint, updates the tree sway and draws the sun or moon, and the post-draw adds the
 * glows. The shared state keeps pointers into the arena model, so it must be released or
 * initialised again before that model goes away.
 */
#include "common/code/arena/outdoorcourt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/arena/effects.h"
#include "common/code/arena/lensflare.h"
#include "common/code/arena/weather.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/shell/gamequeries.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/textfield.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

OUTDOOR_COURT_STATE g_outdoor;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kGlowUnit = 100.0f, kLightUnit = 1000.0f, kLightDefault = 3000.0f;
constexpr float kGlowMargin = 100.0f;
constexpr float kGlowPull = 40.0f;  // towards the viewer, so the lamp's own mesh does not hide it

TEXTURE_RECORD* Texture(NAME_HASH name) { return Texture_FindByHash(name); }

PRIM_DESC Desc(TEXTURE_RECORD* texture, uint32_t source, uint32_t destination)
{
    PRIM_DESC d = Prim_OverlayDesc(texture);
    d.sourceBlend = source;
    d.destinationBlend = destination;
    return d;
}

bool StartsWith(const char16_t* name, const char* prefix)
{
    if (name == nullptr) return false;
    for (; *prefix != 0; ++prefix, ++name)
        if (*name != static_cast<char16_t>(*prefix)) return false;
    return true;
}

// The terminator is read only after the whole prefix matched, so a short or null name is never
// read past its end.
bool Same(const char16_t* a, const char* b) { return StartsWith(a, b) && a[std::strlen(b)] == 0; }

// The authored size: the first character of the record's text is a digit d.
float Size(const TEXT_FIELD* f, float unit, float whenZero)
{
    const int32_t d = f->text != nullptr && f->text[0] >= u'0' && f->text[0] <= u'9' ? f->text[0] - u'0' : 0;
    return d == 0 ? whenZero : unit * static_cast<float>(d);
}

OUTDOOR_GLOW Glow(const TEXT_FIELD* f, float unit, float whenZero)
{
    return OUTDOOR_GLOW{f, VECTOR4{f->matrix.m[3][0], f->matrix.m[3][1], f->matrix.m[3][2], 1.0f}, Size(f, unit, whenZero)};
}

// Compares character codes, not numbers, so "glow10" sorts before "glow2". Names are non-null here
// because only records that matched the "glow" prefix are sorted.
bool NameLess(const OUTDOOR_GLOW& a, const OUTDOOR_GLOW& b)
{
    const char16_t* x = a.record->name;
    const char16_t* y = b.record->name;
    for (; *x != 0 && *x == *y; ++x, ++y) {}
    return *x < *y;
}

SCENE_NODE* FindNode(MODEL_INSTANCE* scene, const char* name)
{
    for (uint32_t i = 0; i < scene->nodeCount; ++i)
        if (Same(scene->nodes[i].name, name)) return &scene->nodes[i];
    return nullptr;
}

// The cap bounds the weights that SwayTrees writes for a tree; a null node or one without a mesh
// has no bones.
int32_t BoneCount(const SCENE_NODE* node)
{
    const int32_t n = node != nullptr && node->mesh != nullptr ? static_cast<int32_t>(Skeleton_GetBoneCount(node->mesh)) : 0;
    return n < OUTDOOR_TREE_BONES ? n : OUTDOOR_TREE_BONES;
}

// The sway of bone i of n at clock c and gust weight h: the tip swings a little more.
float Sway(int32_t i, int32_t n, float c, float h)
{
    // Each bone swings at its own rate, 125 degrees per clock unit for bone 0, 132 for bone 1, so
    // the bones drift out of step. The squared sine keeps the weight from changing sign. With four
    // bones the peak is 0.95 h at bone 0 and 0.9875 h at bone 3.
    const int32_t a = Math_DegreesToAngle(125.0f + 7.0f * static_cast<float>(i));
    const float s = std::sin(c * static_cast<float>(a) * (kTwoPi / 65536.0f));
    return (0.05f * static_cast<float>(i) / static_cast<float>(n > 0 ? n : 1) + 0.95f) * h * s * s;
}

// A quad over the view's viewport in pixels: corners top left, top right, bottom right, bottom left.
void ScreenQuad(CAMERA_VIEW* view, const PRIM_DESC* desc, const uint32_t colours[4], float u0, float v0, float u1, float v1)
{
    alignas(16) CAMERA_VIEW screen;
    View_InitScreen(&screen, view->target);
    View_SetViewport(&screen, view->viewport);
    View_Apply(&screen);
    const float x0 = view->viewport[0], y0 = view->viewport[1], x1 = view->viewport[4], y1 = view->viewport[5];
    auto* q = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, desc, nullptr));
    if (q != nullptr) {
        q[0] = {x0, y0, 0.0f, colours[0], u0, v0};
        q[1] = {x1, y0, 0.0f, colours[1], u1, v0};
        q[2] = {x1, y1, 0.0f, colours[2], u1, v1};
        q[3] = {x0, y1, 0.0f, colours[3], u0, v1};
        Prim_End(4);
    }
    View_Apply(view);
}

// Stops at zero rather than wrapping: lowering by 0x40 turns alpha 0x80 into 0x40 and 0x30 into 0.
uint32_t LowerAlpha(uint32_t argb, uint32_t by)
{
    const uint32_t a = argb >> 24;
    return (a > by ? a - by : 0u) << 24 | (argb & 0xFFFFFFu);
}

void DrawSky(CAMERA_VIEW* current)
{
    CAMERA_VIEW* game = GameQuery_GetGameView();
    alignas(16) CAMERA_VIEW sky;
    // Works on a copy, so the fog set on it does not alter the game's view.
    std::memcpy(static_cast<void*>(&sky), game != nullptr ? game : current, sizeof sky);
    Weather_ApplyFog(&sky);
    View_Apply(&sky);
    VECTOR4 forward;
    View_GetCameraAxes(&sky, nullptr, &forward, nullptr, nullptr);
    const float heading = static_cast<float>(Math_Atan2ToAngle(forward.x, forward.z));
    const float pitch = static_cast<float>(Math_AsinToAngle(forward.y));
    const float w = sky.viewport[4] - sky.viewport[0], h = sky.viewport[5] - sky.viewport[1];
    // Angles are in 65536ths of a turn. A focal scale of 1 gives 90 degrees, 16384, which is also
    // the fallback; on a 1280 by 720 viewport the vertical field is then 9216.
    const float hfov = sky.focalScale > 0.0f ? 2.0f * std::atan(1.0f / sky.focalScale) * (65536.0f / kTwoPi) : 16384.0f;
    const float vfov = w > 0.0f ? hfov * h / w : hfov;
    // One unit of u covers a quarter turn of heading and one unit of v about 75 degrees of pitch,
    // so the sky slides as the camera turns. Heading 0 with a 90 degree field runs u from -0.5 to
    // 0.5.
    g_outdoor.skyU0 = (heading - hfov * 0.5f) / 16384.0f;
    g_outdoor.skyV0 = (pitch - 6372.0f - vfov * 0.5f) / 13653.0f;
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    ScreenQuad(&sky, &g_outdoor.skyDesc, white, g_outdoor.skyU0, g_outdoor.skyV0, g_outdoor.skyU0 + hfov / 16384.0f,
               g_outdoor.skyV0 + vfov / 13653.0f);
    g_outdoor.skyDrawn = 1;
    const uint32_t fog = Weather_GetFogColour();
    if (fog != 0) {
        // The top loses more alpha than the bottom, so the fog looks thicker towards the ground.
        const uint32_t top = LowerAlpha(fog, 0x40), bottom = LowerAlpha(fog, 0x20);
        const uint32_t tint[4] = {top, top, bottom, bottom};
        ScreenQuad(&sky, &g_outdoor.tintDesc, tint, 0.0f, 0.0f, 1.0f, 1.0f);
        g_outdoor.tintDrawn = 1;
    }
}

void SwayTrees(int32_t replay)
{
    const float c = Weather_GetClock(replay);
    for (int32_t t = 0; t < g_outdoor.treeCount; ++t) {
        OUTDOOR_TREE& tree = g_outdoor.trees[t];
        // The wind is sampled at the tree's place on the ground plane; height is left out.
        const VECTOR4 at{tree.node->local.m[3][0], 0.0f, tree.node->local.m[3][2], 1.0f};
        // Keeps a small sway in still air: a wind weight of 0 still gives 0.05.
        const float h = 0.95f * Weather_GetWindWeight(&at, replay) + 0.05f;
        for (int32_t i = 0; i < tree.boneCount; ++i) tree.weights[i] = Sway(i, tree.boneCount, c, h);
    }
}

}  // namespace

const OUTDOOR_COURT_STATE* OutdoorCourt_GetState() { return &g_outdoor; }

void OutdoorCourt_Init(MODEL_INSTANCE* arena)
{
    g_outdoor = OUTDOOR_COURT_STATE{};
    g_outdoor.sky = Texture(OUTDOOR_SKY_TEXTURE);
    g_outdoor.skyDesc = Desc(g_outdoor.sky, 2, 1);   // opaque: one, zero
    g_outdoor.tintDesc = Desc(nullptr, 5, 6);        // source alpha, inverse source alpha
    g_outdoor.glowTexture = Texture(OUTDOOR_GLOW_TEXTURE);
    g_outdoor.glowDesc = Desc(g_outdoor.glowTexture, 5, 2);  // additive
    g_outdoor.glowDesc.colour = OUTDOOR_GLOW_COLOUR;
    const GAME_SETTINGS* settings = GameSettings_GetRecord();
    if (settings->arena != nullptr && Arena_IsOutdoorKind(settings->arena)) {
        g_outdoor.lightTexture = Texture(settings->timeOfDay == 1 ? OUTDOOR_NIGHT_LIGHT_TEXTURE : OUTDOOR_DAY_LIGHT_TEXTURE);
        g_outdoor.lightEnabled = 1;
    }
    g_outdoor.lightDesc = Desc(g_outdoor.lightTexture, 5, 2);
    // Set before the arena check, so the sky is drawn even without an arena model.
    g_outdoor.ready = 1;
    if (arena == nullptr) return;
    for (uint32_t i = 0; i < arena->textFieldCount; ++i) {
        const auto* f = reinterpret_cast<const TEXT_FIELD*>(arena->textFields + i * sizeof(TEXT_FIELD));
        // If several such records exist, the last one wins.
        if (Same(f->name, "sun") || Same(f->name, "moon")) {
            g_outdoor.light = Glow(f, kLightUnit, kLightDefault);
            g_outdoor.hasLight = 1;
        } else if (StartsWith(f->name, "glow") && g_outdoor.glowCount < OUTDOOR_GLOWS) {
            g_outdoor.glows[g_outdoor.glowCount++] = Glow(f, kGlowUnit, 0.0f);
        }
    }
    // Glows past the array's capacity were already dropped in record order, before this sort.
    // Being stable, it keeps equal names in record order.
    std::stable_sort(g_outdoor.glows, g_outdoor.glows + g_outdoor.glowCount, NameLess);
    for (uint32_t i = 0; i < arena->nodeCount && g_outdoor.treeCount < OUTDOOR_TREES; ++i) {
        SCENE_NODE* node = &arena->nodes[i];
        if (!StartsWith(node->name, "tree")) continue;
        OUTDOOR_TREE& tree = g_outdoor.trees[g_outdoor.treeCount++];
        tree.node = node;
        tree.boneCount = BoneCount(node);
        char name[24];
        // The count has already been raised, so the first tree found pairs with "shadow_tree1".
        // The number follows node order, not the digits in the tree's own name; without a match
        // the shadow is null.
        std::snprintf(name, sizeof name, "shadow_tree%d", g_outdoor.treeCount);
        tree.shadow = FindNode(arena, name);
    }
}

void OutdoorCourt_Release() { g_outdoor = OUTDOOR_COURT_STATE{}; }

void OutdoorCourt_PreDraw(int32_t replay)
{
    g_outdoor.skyDrawn = g_outdoor.tintDrawn = g_outdoor.lightDrawn = 0;
    CAMERA_VIEW* current = View_Current();
    if (!g_outdoor.ready || g_outdoor.sky == nullptr || current == nullptr) return;
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    DrawSky(current);
    // The sky left its own view applied. The light billboard takes its facing from the current
    // view, so the scene's camera has to be back first.
    View_Apply(&kept);
    SwayTrees(replay);
    if (g_outdoor.hasLight && g_outdoor.lightEnabled) {
        Sprite_DrawBillboard(nullptr, 0xFFFFFFFFu, &g_outdoor.lightDesc, &g_outdoor.light.position, g_outdoor.light.size,
                             g_outdoor.lightTexture, 0);
        g_outdoor.lightDrawn = 1;
    }
    // Rewinds the walk that OutdoorCourt_PostDraw continues; a second post-draw without this finds
    // the cursor at the end and draws no glows.
    g_outdoor.glowCursor = 0;
}

void OutdoorCourt_PostDraw()
{
    g_outdoor.glowsDrawn = 0;
    CAMERA_VIEW* view = View_Current();
    if (!g_outdoor.ready || view == nullptr) return;
    VECTOR4 forward;
    View_GetCameraAxes(view, nullptr, &forward, nullptr, nullptr);
    for (; g_outdoor.glowCursor < g_outdoor.glowCount; ++g_outdoor.glowCursor) {
        const OUTDOOR_GLOW& g = g_outdoor.glows[g_outdoor.glowCursor];
        VECTOR4 pixel;
        if (!(View_ProjectPoint(view, &g.position, &pixel) > 0.0f)) continue;
        // The 100 pixel margin keeps a glow whose centre is just off screen but whose disc may
        // still show.
        if (pixel.x < view->viewport[0] - kGlowMargin || pixel.x > view->viewport[4] + kGlowMargin ||
            pixel.y < view->viewport[1] - kGlowMargin || pixel.y > view->viewport[5] + kGlowMargin)
            continue;
        // Moves the sprite 40 units back along the viewing direction; the test above used the
        // unmoved position.
        const VECTOR4 at{g.position.x - forward.x * kGlowPull, g.position.y - forward.y * kGlowPull,
                         g.position.z - forward.z * kGlowPull, 1.0f};
        Sprite_DrawBillboard(nullptr, OUTDOOR_GLOW_COLOUR, &g_outdoor.glowDesc, &at, g.size, g_outdoor.glowTexture, 0);
        ++g_outdoor.glowsDrawn;
    }
}
