/*
 * Finds nodes, cameras and textures in a loaded scene and flattens a node's property items into
 * plain records. The node and camera searches run through the scene's arrays in order and return
 * pointers into them, so a result lasts no longer than the scene. The property getters share
 * Node_FindProperty and convert by the item's type code, with zero or empty text standing for an
 * absent item. Scene_ReadTextAttributes joins both halves: it reads the properties of a text node
 * and looks up the model and bone the text hangs on. No state is kept between calls.
 */
#include "common/code/menus/scenelookup.h"

#include <cstring>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/textfield.h"
#include "gfx/texture.h"

// Rows: style name hash, font id, extra flags (1 and 2 are the style flags 0x1 and 0x2).
const SCENE_FONT_STYLE_ROW SCENE_FONT_STYLES[SCENE_FONT_STYLE_ROWS] = {
    {0x3DDC1157u, 0x3DDC1157u, 0}, {0x69834D32u, 0x362E625Fu, 0}, {0x5EFDA475u, 0x6DA114BFu, 0},
    {0xE6311D0Cu, 0xB6342775u, 0}, {0xF5831FB2u, 0xBE6F2C47u, 0}, {0xE15CD915u, 0x91EBFA7Cu, 0},
    {0x54151F75u, 0x24A23C1Cu, 0}, {0x247FEBFAu, 0x54C8C893u, 0}, {0x07976934u, 0x583A4659u, 0},
    {0xE9990818u, 0xB6342775u, 0}, {0x00FAAD2Du, 0x5F578240u, 0}, {0x47AD9501u, 0x86EDCC86u, 0},
    {0xAECE3034u, 0x50B42F9Bu, 0}, {0x536192E7u, 0x536192E7u, 1}, {0x99BAE443u, 0xB6342775u, 0},
    {0x21EE22E9u, 0x6DA114BFu, 0}, {0xA0E7662Fu, 0xB6342775u, 0}, {0x6D9DECE8u, 0x6DA114BFu, 0},
    {0xA9A3F42Du, 0x583A4659u, 0}, {0xF98AF4D3u, 0x50B42F9Bu, 0}, {0x7A69579Au, 0xB6342775u, 2},
    {0x14BAF544u, 0xB6342775u, 2}, {0x7382F7E0u, 0xB6342775u, 1}, {0xB5EDFE67u, 0xB6342775u, 0},
    {0x1D51553Eu, 0xB6342775u, 1}, {0xF2041E93u, 0x96863E65u, 2}, {0xFBEFBEE9u, 0x96863E65u, 1},
    {0x3D80B76Eu, 0x96863E65u, 0}, {0x084468E8u, 0x24A23C1Cu, 0}, {0xA991663Eu, 0x54C8C893u, 0},
    {0x698095C1u, 0x50B42F9Bu, 0}, {0x8DD29908u, 0xB6342775u, 0}, {0x8D41AE74u, 0x96863E65u, 2},
    {0x66761577u, 0x96863E65u, 1}, {0xA0191CF0u, 0x86EDCC86u, 0}, {0x66625987u, 0x583A4659u, 0},
    {0xF1FD48AEu, 0xB6342775u, 0}, {0xF1FD48AEu, 0xB6342775u, 0}, {0x345A7620u, 0x5F578240u, 0},
};

// Index 0 is the hash of "None".
const uint32_t SCENE_FONT_NAME_HASHES[SCENE_FONT_NAMES] = {
    0xDFA2AFF1u, 0x89D99851u, 0x385974F8u, 0xEC33761Fu, 0x71AF5CAEu, 0xAE14308Bu, 0x6E0F7007u,
    0x2DE58E14u, 0x4A4E1E2Bu, 0x729DCA70u, 0x3846FB15u, 0x9E373751u, 0x6E035908u,
};

namespace {

constexpr uint32_t kTextType = PROPERTY_TYPE_STRING;
// A code that is neither this nor the text type is read as the bits of a float.
constexpr uint32_t kIntegerType = 0;
// Type codes above this hold a hash in their word.
constexpr uint32_t kLastTextualType = 6;

// Keeps a shadow component within its byte of the packed colour; 300 would otherwise carry into
// the next channel.
float Clamp255(float v) { return v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v); }

}  // namespace

TEXTURE_RECORD* Scene_FindTextureById(MODEL_INSTANCE* scene, uint32_t id)
{
    if (scene == nullptr || scene->textures == nullptr) return nullptr;
    return Model_FindTextureByHash(scene, id);
}

uint32_t Scene_GetModelCount(const MODEL_INSTANCE* scene)
{
    // A null scene or one without nodes counts as 0, which also keeps the loops built on this
    // count away from the null array.
    return scene != nullptr && scene->nodes != nullptr ? scene->nodeCount : 0;
}

SCENE_NODE* Scene_GetModel(MODEL_INSTANCE* scene, uint32_t index)
{
    // The index is unsigned, so a -1 passed by a caller becomes a large number and gives null.
    return index < Scene_GetModelCount(scene) ? &scene->nodes[index] : nullptr;
}

// Compares names exactly, case included, and looks at nodes of every kind, which is why the text
// reader can use it to find a model. The first of several equal names wins.
SCENE_NODE* Scene_FindTextByName(MODEL_INSTANCE* scene, const char16_t* name)
{
    if (name == nullptr) return nullptr;
    const uint32_t n = Scene_GetModelCount(scene);
    for (uint32_t i = 0; i < n; ++i) {
        const char16_t* own = scene->nodes[i].name;
        if (own == nullptr) continue;
        uint32_t k = 0;
        while (own[k] != 0 && own[k] == name[k]) ++k;
        // The loop stops at a difference or at the end of the node's name, so the two units are
        // equal only if both names ended. "ab" against "abc" stops at index 2 with 0 against 'c'
        // and fails.
        if (own[k] == name[k]) return &scene->nodes[i];
    }
    return nullptr;
}

// To visit all nodes of a kind, pass each result back as `after` until null is returned. `after`
// must point into this scene's own node array, as its index is worked out from its address.
SCENE_NODE* Scene_FindNodeOfKind(MODEL_INSTANCE* scene, uint32_t kind, const SCENE_NODE* after)
{
    const uint32_t n = Scene_GetModelCount(scene);
    uint32_t i = 0;
    if (after != nullptr) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(after) - reinterpret_cast<uintptr_t>(scene->nodes);
        // A node three records into the array gives 3, and the search resumes at 4, so the given
        // node is not found again.
        i = static_cast<uint32_t>(at / sizeof(SCENE_NODE)) + 1;
    }
    for (; i < n; ++i) {
        SCENE_NODE* node = &scene->nodes[i];
        // A node with no type word reads as 0, which equals SCENE_NODE_KIND_TEXT, so it counts as
        // a text node. A word of 0x05020001 masks to 0x05000000, a marker.
        if ((static_cast<uint32_t>(Node_GetInteger(node, SCENE_PROP_TYPE)) & SCENE_NODE_KIND_MASK) == kind) return node;
    }
    return nullptr;
}

SCENE_NODE* Scene_FirstNodeOfKind(MODEL_INSTANCE* scene, uint32_t kind)
{
    return Scene_FindNodeOfKind(scene, kind, nullptr);
}

MODEL_CAMERA* Scene_FindCameraByName(MODEL_INSTANCE* scene, NAME_HASH name)
{
    if (scene == nullptr || scene->cameras == nullptr) return nullptr;
    for (uint32_t i = 0; i < scene->cameraCount; ++i) {
        MODEL_CAMERA* c = &scene->cameras[i];
        // Cameras without a name are skipped. The hash is Hash_Wide, not the Hash_WideNoCase used
        // for fonts and text names, so the caller must build its value the same way.
        if (c->name != nullptr && Hash_Wide(c->name) == name) return c;
    }
    return nullptr;
}

NODE_PROPERTY* Node_FindProperty(const void* node, NAME_HASH key)
{
    // A null node acts like a node without the item, so the getters need one test for both.
    if (node == nullptr) return nullptr;
    return static_cast<NODE_PROPERTY*>(Props_Find(PropertyOwner_GetTable(node), key));
}

float Node_GetNumber(const void* node, NAME_HASH key)
{
    const NODE_PROPERTY* p = Node_FindProperty(node, key);
    // A text item's word holds an address, which would make no sense as a number.
    if (p == nullptr || p->type == kTextType) return 0.0f;
    // The step through int32_t keeps the sign: 0xFFFFFFFF becomes -1, not 4294967295.
    if (p->type == kIntegerType) return static_cast<float>(static_cast<int32_t>(p->value[0]));
    float f;
    std::memcpy(&f, &p->value[0], 4);
    return f;
}

// Float items are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
int32_t Node_GetInteger(const void* node, NAME_HASH key)
{
    const NODE_PROPERTY* p = Node_FindProperty(node, key);
    if (p == nullptr || p->type == kTextType) return 0;
    if (p->type == kIntegerType) return static_cast<int32_t>(p->value[0]);
    float f;
    std::memcpy(&f, &p->value[0], 4);
    // Out of range and unordered values read as 0 rather than as whatever the conversion gives.
    return f > -2147483520.0f && f < 2147483520.0f ? static_cast<int32_t>(f) : 0;
}

const char16_t* Node_GetText(const void* node, NAME_HASH key)
{
    const NODE_PROPERTY* p = Node_FindProperty(node, key);
    // Callers read the first character without a null test, so every failure must return an empty
    // string, not null.
    if (p == nullptr || p->type != kTextType || p->value[0] == 0) return u"";
    // The address is stored in one 32-bit word and widened here, so the text must lie where 32
    // bits can reach it.
    return reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(p->value[0]));
}

// Fills the record from the node's properties; its `words` stay as the caller left them. The order
// of the flag steps matters: the type word sets them first, the font style may add some, and a
// missing outline or shadow item then clears its bit.
void Scene_ReadTextAttributes(MODEL_INSTANCE* scene, const void* node, SCENE_TEXT_FIELD* f)
{
    const uint32_t type = static_cast<uint32_t>(Node_GetInteger(node, SCENE_PROP_TYPE));
    f->red = Node_GetNumber(node, SCENE_PROP_RED);
    f->green = Node_GetNumber(node, SCENE_PROP_GREEN);
    f->blue = Node_GetNumber(node, SCENE_PROP_BLUE);
    f->alpha = Node_GetNumber(node, SCENE_PROP_ALPHA);

    int32_t index = Node_GetInteger(node, SCENE_PROP_FONT_INDEX);
    // The item has two meanings: 0 to 14 is the index itself, and anything else, negative values
    // included, is taken as a hash.
    if (index < 0 || index > static_cast<int32_t>(SCENE_FONT_INDEX_LAST)) {
        // A font name hash: its top half against the font names' top halves.
        const int16_t top = static_cast<int16_t>(static_cast<uint32_t>(index) >> 16);
        // No match leaves 0, the "None" entry. A word of 0x89D99851 matches on 0x89D9 and gives 1.
        int32_t found = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(SCENE_FONT_NAMES); ++i) {
            if (static_cast<int16_t>(SCENE_FONT_NAME_HASHES[i] >> 16) == top) {
                found = i;
                break;
            }
        }
        index = found;
    }
    f->fontIndex = index;

    f->extraB = Node_GetNumber(node, SCENE_PROP_EXTRA_B);
    f->flags = type & SCENE_TEXT_STYLE_MASK;
    // This item can only add the flag; a bit that came with the type word stays even when the item
    // is zero.
    if (Node_FindProperty(node, SCENE_PROP_FLAG_20) != nullptr && Node_GetNumber(node, SCENE_PROP_FLAG_20) != 0.0f)
        f->flags |= SCENE_TEXT_FLAG_20;

    uint32_t fontId = SCENE_TEXT_DEFAULT_FONT;
    if (const NODE_PROPERTY* font = Node_FindProperty(node, SCENE_PROP_FONT)) {
        // Such an item already holds the font's hash, so the style table and its extra flags are
        // passed by.
        if (font->type > kLastTextualType) {
            fontId = font->value[0];
        } else if (font->type == kTextType) {
            const char16_t* name = Node_GetText(node, SCENE_PROP_FONT);
            const NAME_HASH style = Hash_WideNoCase(name);
            const SCENE_FONT_STYLE_ROW* row = nullptr;
            // The first matching row wins. One style is listed twice with equal values, so which
            // row is found makes no difference.
            for (const SCENE_FONT_STYLE_ROW& r : SCENE_FONT_STYLES) {
                if (r.style == style) {
                    row = &r;
                    break;
                }
            }
            if (row != nullptr) {
                fontId = row->fontId;
                f->flags |= row->flags;
            } else {
                // A name that is no style is taken as the font's own name, with spaces turned to
                // underscores before hashing: "Big Font" is hashed as "Big_Font". Names are cut at
                // 255 characters to leave room for the terminator.
                char16_t copy[256];
                uint32_t n = 0;
                for (; name[n] != 0 && n < 255; ++n) copy[n] = name[n] == u' ' ? u'_' : name[n];
                copy[n] = 0;
                fontId = Hash_WideNoCase(copy);
            }
        }
        // Other kinds of item carry no font name: the default font stays.
    }
    // Also catches a hash item whose word is 0.
    f->fontId = fontId != 0 ? fontId : SCENE_TEXT_DEFAULT_FONT;

    f->extraA = Node_GetNumber(node, SCENE_PROP_EXTRA_A);
    // Presence is tested apart from the value because the getter gives 0 for both. An outline item
    // of 0 keeps the flag; a missing one clears it.
    if (Node_FindProperty(node, SCENE_PROP_OUTLINE) != nullptr) {
        f->outline = Node_GetNumber(node, SCENE_PROP_OUTLINE);
    } else {
        f->outline = 0.0f;
        f->flags &= ~SCENE_TEXT_FLAG_OUTLINE;
    }

    // The red item alone decides whether there is a shadow; the others read as 0 when missing.
    if (Node_FindProperty(node, SCENE_PROP_SHADOW_RED) != nullptr) {
        const uint32_t b = static_cast<uint32_t>(Clamp255(Node_GetNumber(node, SCENE_PROP_SHADOW_BLUE)));
        const uint32_t g = static_cast<uint32_t>(Clamp255(Node_GetNumber(node, SCENE_PROP_SHADOW_GREEN)));
        const uint32_t r = static_cast<uint32_t>(Clamp255(Node_GetNumber(node, SCENE_PROP_SHADOW_RED)));
        // The top byte is full, so the shadow colour is opaque: red 255, green 128 and blue 0 pack
        // to 0xFFFF8000.
        f->shadowColour = 0xFF000000u + (r << 16) + (g << 8) + b;
        f->shadowOffset[0] = Node_GetNumber(node, SCENE_PROP_SHADOW_X);
        f->shadowOffset[1] = Node_GetNumber(node, SCENE_PROP_SHADOW_Y);
        f->shadowOffset[2] = Node_GetNumber(node, SCENE_PROP_SHADOW_Z);
        // A shadow that is present never keeps a z offset of exactly zero.
        if (f->shadowOffset[2] == 0.0f) f->shadowOffset[2] = -0.01f;
        f->shadowOffset[3] = 0.0f;
    } else {
        f->flags &= ~SCENE_TEXT_FLAG_SHADOW;
        f->shadowColour = 0xFF000000u;
        for (float& v : f->shadowOffset) v = 0.0f;
    }

    // Bits 16 and 17 of the type word; 0x00020000 gives 2.
    f->alignment = static_cast<int32_t>((type >> 16) & 3u);

    // A text that hangs on no bone stands where its node was placed in the scene.
    std::memcpy(&f->transform, node, sizeof f->transform);
    // A field that names no model hangs on none: no walk of the scene's nodes for it.
    const char16_t* modelName = Node_GetText(node, SCENE_PROP_MODEL);
    // The test also stops an empty name from matching a node whose own name is empty.
    SCENE_NODE* model = modelName[0] != 0 ? Scene_FindTextByName(scene, modelName) : nullptr;
    if (model != nullptr) {
        // If the mesh, the matrices or the bone is missing, the node's own matrix copied above
        // stays in place.
        if (model->mesh != nullptr && model->boneMatrices != nullptr) {
            const BONE* bone = Skeleton_FindBone(model->mesh, Node_GetText(node, SCENE_PROP_BONE));
            const int32_t at = bone != nullptr ? Skeleton_GetBoneIndex(model->mesh, bone) : -1;
            if (at >= 0) f->transform = model->boneMatrices[at];
        }
    }

    for (float& v : f->reserved) v = 0.0f;
    f->reservedWord = 0;
    f->textName = Hash_WideNoCase(Node_GetText(node, SCENE_PROP_TEXT_NAME));
    f->boxWidth = Node_GetNumber(node, SCENE_PROP_BOX_WIDTH);
    f->textNameCopy = f->textName;
    // The defaults here and below apply only when the item is missing; one that is present with
    // value 0 stays 0.
    f->extraD = Node_FindProperty(node, SCENE_PROP_EXTRA_D) != nullptr ? Node_GetNumber(node, SCENE_PROP_EXTRA_D) : 200.0f;
    f->extraC = Node_FindProperty(node, SCENE_PROP_EXTRA_C) != nullptr ? Node_GetNumber(node, SCENE_PROP_EXTRA_C) : 0.75f;

    f->pair = 0;
    if (const NODE_PROPERTY* pair = Node_FindProperty(node, SCENE_PROP_PAIR)) {
        if (pair->type != kTextType) {
            float x, y;
            std::memcpy(&x, &pair->value[0], 4);
            std::memcpy(&y, &pair->value[1], 4);
            const auto truncate = [](float v) { return v > -2147483520.0f && v < 2147483520.0f ? static_cast<int32_t>(v) : 0; };
            // The mask keeps a negative x from spilling its sign bits into y: x -1.5 and y 2.0 are
            // cut to -1 and 2 and pack to 0x0002FFFF.
            f->pair = (static_cast<uint32_t>(truncate(y)) << 16) | (static_cast<uint32_t>(truncate(x)) & 0xFFFFu);
        }
    }
}

// The node record must begin with its matrix, since the copy starts at the node's first byte.
void Node_ReadTransform(const void* node, SCENE_NODE_TRANSFORM* r)
{
    std::memcpy(&r->transform, node, sizeof r->transform);
    for (float& v : r->reserved) v = 0.0f;
    r->reservedWord = 0;
    r->number = Node_GetNumber(node, SCENE_PROP_ALPHA);
    r->textName = Hash_WideNoCase(Node_GetText(node, SCENE_PROP_TEXT_NAME));
}
