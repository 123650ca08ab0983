// Scene lookups for menus, overlays and in-arena displays: textures and material entries by id,
// the scene's models (its nodes, with a mesh and bone matrices when they have one) by name, its
// text and marker nodes (told apart by the kind bits of their type word) and cameras, the node
// property getters, and the text-field record the menus' scene-text drawing reads from a text
// node's properties.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MATERIAL;
struct MODEL_CAMERA;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct TEXTURE_RECORD;

// Node kinds: the type word masked with 0x07000000.
enum : uint32_t {
    SCENE_NODE_KIND_MASK = 0x07000000u,
    SCENE_NODE_KIND_TEXT = 0x00000000u,
    SCENE_NODE_KIND_MARKER = 0x05000000u,
};

// Property keys of text nodes.
enum : uint32_t {
    SCENE_PROP_TYPE = 0x72B6694Du,
    SCENE_PROP_RED = 0x6109EA5Au,
    SCENE_PROP_GREEN = 0x97DE0310u,
    SCENE_PROP_BLUE = 0x6814845Au,
    SCENE_PROP_ALPHA = 0xAD44372Au,
    SCENE_PROP_FONT_INDEX = 0xC796A888u,
    SCENE_PROP_EXTRA_B = 0x962E84C2u,
    SCENE_PROP_FLAG_20 = 0x82B8971Du,
    SCENE_PROP_FONT = 0xBF045BDBu,
    SCENE_PROP_EXTRA_A = 0x7E089251u,
    SCENE_PROP_OUTLINE = 0x4016E0DFu,
    SCENE_PROP_SHADOW_RED = 0x53C67207u,
    SCENE_PROP_SHADOW_GREEN = 0x661F09B0u,
    SCENE_PROP_SHADOW_BLUE = 0x7DFC668Bu,
    SCENE_PROP_SHADOW_X = 0x4884F64Au,
    SCENE_PROP_SHADOW_Y = 0x3F83C6DCu,
    SCENE_PROP_SHADOW_Z = 0xA68A9766u,
    SCENE_PROP_MODEL = 0xE27EC83Bu,
    SCENE_PROP_BONE = 0xAE7E1958u,
    SCENE_PROP_TEXT_NAME = 0x7714781Fu,
    SCENE_PROP_BOX_WIDTH = 0x11FA397Cu,
    SCENE_PROP_EXTRA_D = 0x07B2053Du,
    SCENE_PROP_EXTRA_C = 0x2D98AF09u,
    SCENE_PROP_PAIR = 0x92F9B3F9u,
};

constexpr uint32_t SCENE_TEXT_DEFAULT_FONT = 0x5F578240u;

enum : uint32_t {
    SCENE_TEXT_FLAG_20 = 0x20,
    SCENE_TEXT_FLAG_OUTLINE = 0x40,
    SCENE_TEXT_FLAG_SHADOW = 0x80,
    SCENE_TEXT_STYLE_MASK = 0x1FB,  // bit 2 is never copied
    SCENE_FONT_STYLE_ROWS = 39,
    SCENE_FONT_NAMES = 13,
    SCENE_FONT_INDEX_LAST = 14,
};

struct SCENE_TEXT_FIELD {
    MATRIX4 transform;  // the bone the text hangs on, or identity
    float reserved[4];
    uint32_t reservedWord;
    uint32_t words[2];  // not written here
    float extraA;
    float boxWidth;
    float alpha;  // 0 to 1
    float red, green, blue;  // 0 to 255
    float extraB;
    float outline;
    uint32_t shadowColour;
    float shadowOffset[4];
    uint32_t fontId;
    uint32_t flags;
    int32_t alignment;  // 0 to 3
    int32_t fontIndex;  // 0 to 14
    NAME_HASH textName;
    NAME_HASH textNameCopy;
    uint32_t pair;  // high half y, low half x
    float extraC;   // 0.75 by default
    float extraD;   // 200 by default
};
static_assert(sizeof(SCENE_TEXT_FIELD) == 180);
static_assert(offsetof(SCENE_TEXT_FIELD, extraA) == 92);
static_assert(offsetof(SCENE_TEXT_FIELD, shadowColour) == 124);
static_assert(offsetof(SCENE_TEXT_FIELD, fontId) == 144);
static_assert(offsetof(SCENE_TEXT_FIELD, pair) == 168);

// The smaller record layouts pass to text-field bindings.
struct SCENE_NODE_TRANSFORM {
    MATRIX4 transform;  // the node's own matrix
    float reserved[4];
    uint32_t reservedWord;
    uint32_t words[2];  // left as they are
    float number;       // property 0xAD44372A
    NAME_HASH textName;
};
static_assert(sizeof(SCENE_NODE_TRANSFORM) == 100);

struct SCENE_FONT_STYLE_ROW {
    NAME_HASH style;
    uint32_t fontId;
    uint32_t flags;
};
extern const SCENE_FONT_STYLE_ROW SCENE_FONT_STYLES[SCENE_FONT_STYLE_ROWS];
extern const uint32_t SCENE_FONT_NAME_HASHES[SCENE_FONT_NAMES];

TEXTURE_RECORD* Scene_FindTextureById(MODEL_INSTANCE* scene, uint32_t id);
// (The material entry by id is the model module's Scene_FindEntryById.)
uint32_t Scene_GetModelCount(const MODEL_INSTANCE* scene);
SCENE_NODE* Scene_GetModel(MODEL_INSTANCE* scene, uint32_t index);
SCENE_NODE* Scene_FindTextByName(MODEL_INSTANCE* scene, const char16_t* name);
// From after the given node (the first node when null): the first whose type word's kind bits
// equal `kind`.
SCENE_NODE* Scene_FindNodeOfKind(MODEL_INSTANCE* scene, uint32_t kind, const SCENE_NODE* after);
SCENE_NODE* Scene_FirstNodeOfKind(MODEL_INSTANCE* scene, uint32_t kind);
// The first camera whose wide name hashes (Hash_Wide) to the value.
MODEL_CAMERA* Scene_FindCameraByName(MODEL_INSTANCE* scene, NAME_HASH name);

// Property items of a node (or a camera or light: any record with its property table at byte 80).
struct NODE_PROPERTY {
    uint32_t value[4];
    uint32_t type;  // numbers: 0 integer, any other code float
};
NODE_PROPERTY* Node_FindProperty(const void* node, NAME_HASH key);
// A float item as it is, an integer item converted; 0 when absent.
float Node_GetNumber(const void* node, NAME_HASH key);
int32_t Node_GetInteger(const void* node, NAME_HASH key);
// The text of a text item; the empty text when absent.
const char16_t* Node_GetText(const void* node, NAME_HASH key);

void Scene_ReadTextAttributes(MODEL_INSTANCE* scene, const void* node, SCENE_TEXT_FIELD* field);
void Node_ReadTransform(const void* node, SCENE_NODE_TRANSFORM* record);
