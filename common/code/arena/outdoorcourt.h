// The outdoor court around the arena scene of the special events: a sky backdrop that turns with
// the camera and the weather's tint over it (before the scene), the swaying trees, the sun or the
// moon, and glow sprites on the lamps (after the scene). Built at the stadium's load from the
// arena scene's "glow", "sun", "moon" text records and "tree" nodes.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "gfx/prim.h"

struct MODEL_INSTANCE;
struct SCENE_NODE;
struct TEXT_FIELD;
struct TEXTURE_RECORD;

enum : int32_t {
    OUTDOOR_GLOWS = 40,
    OUTDOOR_TREES = 15,
    OUTDOOR_TREE_BONES = 16,  // sway weights kept a tree
};
constexpr NAME_HASH OUTDOOR_SKY_TEXTURE = 0x062674EFu;
constexpr NAME_HASH OUTDOOR_GLOW_TEXTURE = 0xEA7CB115u;
constexpr NAME_HASH OUTDOOR_NIGHT_LIGHT_TEXTURE = 0xE3EC47E8u;  // the moon
constexpr NAME_HASH OUTDOOR_DAY_LIGHT_TEXTURE = 0x51B4CEF7u;    // the sun
constexpr uint32_t OUTDOOR_GLOW_COLOUR = 0x69FFFFFFu;

struct OUTDOOR_GLOW {
    const TEXT_FIELD* record;
    VECTOR4 position;
    float size;  // from the first digit of the record's text
};

struct OUTDOOR_TREE {
    SCENE_NODE* node;
    SCENE_NODE* shadow;  // "shadow_tree<n>", n its place in the list from 1
    int32_t boneCount;
    float weights[OUTDOOR_TREE_BONES];  // the sway of the last pre-draw
};

struct OUTDOOR_COURT_STATE {
    int32_t ready;
    TEXTURE_RECORD* sky;
    TEXTURE_RECORD* glowTexture;
    TEXTURE_RECORD* lightTexture;
    int32_t lightEnabled;
    PRIM_DESC skyDesc, tintDesc, glowDesc, lightDesc;
    int32_t hasLight;
    OUTDOOR_GLOW light;  // the "sun" or "moon" record
    OUTDOOR_GLOW glows[OUTDOOR_GLOWS];
    int32_t glowCount;
    int32_t glowCursor;
    OUTDOOR_TREE trees[OUTDOOR_TREES];
    int32_t treeCount;
    // What the last pre-draw and post-draw drew.
    int32_t skyDrawn, tintDrawn, lightDrawn, glowsDrawn;
    float skyU0, skyV0;  // the sky quad's first texture coordinates
};

const OUTDOOR_COURT_STATE* OutdoorCourt_GetState();
void OutdoorCourt_Init(MODEL_INSTANCE* arena);
void OutdoorCourt_Release();
void OutdoorCourt_PreDraw(int32_t replay);
void OutdoorCourt_PostDraw();
