/*
 * Draws a Flash movie by walking its display lists with a renderer that keeps matrix, colour and
 * mask stacks. Flash_Draw brackets the pass with FlashRender_Begin and FlashRender_End, while
 * FlashRender_DrawList visits a sprite's children, recording the clipping ones as masks and
 * drawing the rest. Mask changes only set a flag, and ApplyMasks redraws the masks just before the
 * next child. Shapes go to the mesh functions, text and custom items to callbacks. The FlashPrim
 * functions stand apart and fill one shared batch, g_emit, between FlashPrim_Begin and
 * FlashPrim_End.
 */
#include "flash/flashrender.h"

#include <cstring>

#include "gfx/cmdlist.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

struct FLASH_RENDER_LIBRARY {
    FLASH_DRAW_TEXT drawText;
    FLASH_DRAW_CUSTOM drawCustom;
};
FLASH_RENDER_LIBRARY g_render{nullptr, nullptr};

struct FLASH_EMITTER {
    PRIM_VERTEX* vertices;
    uint32_t room;  // vertices
    uint32_t count;
    float u, v;
    uint32_t colour;
    bool open;
};
FLASH_EMITTER g_emit{nullptr, 0, 0, 0, 0, 0xFFFFFFFFu, false};

void Identity(MATRIX4* m)
{
    std::memset(m, 0, sizeof *m);
    m->m[0][0] = m->m[1][1] = m->m[2][2] = m->m[3][3] = 1.0f;
}

void SetState(ZQFLASHRENDERER* r, uint32_t state, uint32_t value)
{
    if (COMMAND_LIST* l = r->List()) CmdList_SetRenderState(l, state, value, 0);
}

void SetConstant(ZQFLASHRENDERER* r, uint32_t reg, const float* four)
{
    if (COMMAND_LIST* l = r->List()) CmdList_SetShaderConstant(l, reg, four, 0);
}

void Current(ZQFLASHRENDERER* r) { Math_MatMultiply(&r->current, &r->matrices[r->matrixDepth], &r->base); }

void TransformColour(const ZQFLASHRENDERER* r, const float* colour, float out[4])
{
    // Multiplies first, then adds; a null colour counts as white. An input of 0.5 with multiplier
    // 0.5 and offset 0.25 gives 0.5, and nothing clamps the result.
    const float* c = r->colours[r->colourDepth];
    for (int i = 0; i < 4; ++i) out[i] = (colour ? colour[i] : 1.0f) * c[i] + c[4 + i];
}

void ApplyMasks(ZQFLASHRENDERER* r)
{
    // When the stack has changed, every mask on it is drawn again from the start, including those
    // of enclosing lists.
    if (!r->maskChanged) return;
    r->maskChanged = 0;
    if (r->maskCount == 0) {
        SetState(r, 22, 0);
        return;
    }
    if (COMMAND_LIST* l = r->List()) CmdList_Clear(l, 0, 1.0f, 0, 1, 0, nullptr, 0);
    const uint32_t before[][2] = {{22, 1}, {26, 3}, {24, 1}, {23, 1}, {25, 7}, {29, 255}, {13, 0}, {65, 0}};
    for (const auto& s : before) SetState(r, s[0], s[1]);
    const MATRIX4 savedBase = r->base;
    // Each mask gets its own depth value, 1/512 less than the one before: 0.998046875 for the
    // first, 0.99609375 for the second.
    float depth = 1.0f - 1.0f / 512.0f;
    for (uint32_t i = 0; i < r->maskCount; ++i) {
        const float d[4] = {depth, depth, depth, depth};
        SetConstant(r, 34, d);
        const float zero[4] = {0, 0, 0, 0};
        SetConstant(r, 32, zero);
        uint32_t bits = 0x3C008081u;
        float last;
        std::memcpy(&last, &bits, 4);
        const float offsets[4] = {0, 0, 2.0f / 255.0f, last};
        SetConstant(r, 33, offsets);
        r->base = r->masks[i].base;
        // The push claims a stack slot, so that the caller's top entry survives the replacement
        // below. When the push was only counted, no slot was gained and the top must be left
        // alone.
        FlashRender_PushMatrix(r, &r->masks[i].matrix);
        // The mask's saved matrix replaces the top rather than joining it.
        if (!r->overflow) r->matrices[r->matrixDepth] = r->masks[i].matrix;
        // Mask i is drawn with this state at i, and the closing table sets it to maskCount: three
        // masks use 0, 1 and 2, then the content is drawn with 3.
        SetState(r, 27, i);
        r->masks[i].instance->DrawMasks(r);
        FlashRender_PopMatrix(r);
        depth -= 1.0f / 512.0f;
    }
    r->base = savedBase;
    const uint32_t after[][2] = {{26, 3}, {28, 255}, {23, 1}, {24, 1}, {25, 1}, {27, r->maskCount}, {13, 1}, {65, 15}};
    for (const auto& s : after) SetState(r, s[0], s[1]);
}

void PopMask(ZQFLASHRENDERER* r)
{
    if (r->maskCount == 0) return;
    --r->maskCount;
    r->maskChanged = 1;
}

// A push past the full stack is counted instead of made, and its pop only takes the count back.
bool OverflowsOnPush(uint32_t& overflow, uint32_t depth, uint32_t entries)
{
    // With 64 entries the deepest usable index is 63, so a push at depth 63 is counted. Once one
    // is counted, later ones must be too, or pops would be matched to the wrong pushes.
    if (overflow || depth + 1 >= entries) {
        ++overflow;
        return true;
    }
    return false;
}

void PopStack(uint32_t& overflow, uint32_t& depth)
{
    if (overflow) {
        --overflow;
        return;
    }
    if (depth) --depth;
}

}  // namespace

ZQFLASHRENDERER::ZQFLASHRENDERER() { FlashRender_Reset(this); }
ZQFLASHRENDERER::~ZQFLASHRENDERER() = default;

COMMAND_LIST* ZQFLASHRENDERER::List()
{
    if (list) return list;
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    return slot ? slot->defaultList : nullptr;
}

int32_t ZQFLASHRENDERER::DrawShape(FLASH_CHARACTER* character, uint32_t, uint32_t)
{
    const float* c = colours[colourDepth];
    // ApplyMasks also writes registers 32 and 33, so the colour multiplier and offset are loaded
    // again for each shape.
    SetConstant(this, 32, c);
    SetConstant(this, 33, c + 4);
    Current(this);
    // A character without a linked part or mesh draws nothing but still reports 1, so it does not
    // count as a failure.
    if (character == nullptr || character->kind != FLASH_CHAR_SHAPE || character->shape.part == nullptr) return 1;
    SCENE_NODE* n = character->shape.part;
    if (n->mesh == nullptr) return 1;
    if (n->materials) SceneNode_DrawMesh(n->mesh, &current, n->materials, n->morphWeights, 0);
    else SceneNode_DrawMeshLegacy(n->mesh, &current, n->legacyMaterials, n->morphWeights, 0);
    return 1;
}

int32_t ZQFLASHRENDERER::DrawText(const float* colour, uint32_t a, uint32_t b, uint32_t c, const void* d)
{
    float transformed[4];
    TransformColour(this, colour, transformed);
    Current(this);
    if (movieDrawText) return movieDrawText(&current, transformed, a, b, c, d, movieDrawTextArgument);
    if (g_render.drawText) return g_render.drawText(&current, transformed, a, b, c, d, nullptr);
    return 0;
}

int32_t ZQFLASHRENDERER::DrawCustom(uint32_t a, uint32_t b, uint32_t c, const float* colour)
{
    float transformed[4];
    TransformColour(this, colour, transformed);
    Current(this);
    return g_render.drawCustom ? g_render.drawCustom(&current, c, b, transformed, a) : 0;
}

void FlashRender_Reset(ZQFLASHRENDERER* r)
{
    r->matrixDepth = r->colourDepth = r->maskCount = r->overflow = r->colourOverflow = 0;
    // Makes the first ApplyMasks write the mask state even when there is no mask, whatever the
    // list was left with.
    r->maskChanged = 1;
    Identity(&r->base);
    Identity(&r->matrices[0]);
    Identity(&r->current);
    const float identity[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    std::memcpy(r->colours[0], identity, sizeof identity);
    r->stringPool = nullptr;
    r->owner = nullptr;
    std::memset(r->floats, 0, sizeof r->floats);
    r->movieDrawText = nullptr;
    r->movieDrawTextArgument = nullptr;
    r->list = nullptr;
}

void FlashRender_Begin(ZQFLASHRENDERER* r, FLASH_DEFINITION* d, const MATRIX4* matrix, FLASH_DRAW_TEXT drawText,
                       void* argument)
{
    // Reset clears the list, so one chosen by the caller is carried across it.
    COMMAND_LIST* keep = r->list;
    FlashRender_Reset(r);
    r->list = keep;
    MATRIX4 renderBase;
    std::memcpy(&renderBase, d->renderBase, sizeof renderBase);
    // The product is renderBase, then the caller's matrix, in the same order as a push puts a
    // child before its parent.
    Math_MatMultiply(&r->base, &r->base, &renderBase);
    if (matrix) Math_MatMultiply(&r->base, &r->base, matrix);
    r->stringPool = d->stringPool;
    r->owner = d->owner;
    std::memcpy(r->floats, d->renderFloats, sizeof r->floats);
    r->movieDrawText = drawText;
    r->movieDrawTextArgument = argument;
    const uint32_t states[][2] = {{13, 1}, {6, 5}, {7, 6}, {3, 0}, {9, 8}};
    for (const auto& s : states) SetState(r, s[0], s[1]);
}

void FlashRender_End(ZQFLASHRENDERER* r)
{
    // These are fixed values, not the ones found at the start; states 6 and 7 stay as Begin set
    // them.
    const uint32_t states[][2] = {{13, 0}, {3, 1}, {9, 2}};
    for (const auto& s : states) SetState(r, s[0], s[1]);
}

void FlashRender_SetFloats(ZQFLASHRENDERER* r, const float floats[4]) { std::memcpy(r->floats, floats, sizeof r->floats); }

void FlashRender_PushMatrix(ZQFLASHRENDERER* r, const MATRIX4* m)
{
    if (OverflowsOnPush(r->overflow, r->matrixDepth, FLASH_MATRIX_STACK)) return;
    Math_MatMultiply(&r->matrices[r->matrixDepth + 1], m, &r->matrices[r->matrixDepth]);
    ++r->matrixDepth;
}

void FlashRender_PopMatrix(ZQFLASHRENDERER* r)
{
    PopStack(r->overflow, r->matrixDepth);
}

void FlashRender_PushColour(ZQFLASHRENDERER* r, const float cx[8])
{
    if (OverflowsOnPush(r->colourOverflow, r->colourDepth, FLASH_COLOUR_STACK)) return;
    const float* top = r->colours[r->colourDepth];
    float* next = r->colours[r->colourDepth + 1];
    // Composes the new transform inside the one on top. Parent times 0.5 plus 0.1 with child times
    // 0.5 plus 0.2 gives times 0.25 plus 0.2: an input of 1 comes out as 0.45, the same as
    // applying the child and then the parent.
    for (int i = 0; i < 4; ++i) {
        next[i] = cx[i] * top[i];
        next[4 + i] = top[4 + i] + cx[4 + i] * top[i];
    }
    ++r->colourDepth;
}

void FlashRender_PopColour(ZQFLASHRENDERER* r)
{
    PopStack(r->colourOverflow, r->colourDepth);
}

int32_t FlashRender_DrawList(ZQFLASHRENDERER* r, ZQFLASHSPRITEINSTANCE* sprite)
{
    // Masks live for one display list: those of outer lists are set aside and come back after.
    const uint32_t outerMasks = r->maskCount;
    // Entries below this index belong to enclosing lists. They stay on the stack and still apply
    // to these children, but this list must not pop them.
    const uint32_t firstMask = outerMasks;
    int32_t ok = 1;
    for (ZQFLASHOBJECTINSTANCE* c = Flash_NextChild(sprite, nullptr); c; c = Flash_NextChild(sprite, c)) {
        // A mask covers depths up to and including its clip depth: with 5, a child at depth 5 is
        // still masked and one at 6 pops it. This relies on children arriving in rising depth
        // order.
        if (r->maskCount > firstMask && c->depth > r->masks[r->maskCount - 1].instance->ClipDepth()) PopMask(r);
        if (c->ClipDepth()) {
            // The matrices are copied because ApplyMasks draws the mask later, when the stack may
            // have moved on. A mask that finds no room is not recorded, and the clipping child is
            // not drawn as content either way.
            if (r->maskCount < FLASH_MASK_STACK && !r->overflow) {
                FLASH_MASK_ENTRY& m = r->masks[r->maskCount++];
                m.matrix = r->matrices[r->matrixDepth];
                m.base = r->base;
                m.instance = c;
                r->maskChanged = 1;
            }
            continue;
        }
        ApplyMasks(r);
        // Nesting deeper than the stacks hold is not drawn.
        if (!r->overflow && !r->colourOverflow) ok &= c->Draw(r);
    }
    while (r->maskCount > firstMask) PopMask(r);
    return ok;
}

ZQFLASHRENDERER* Flash_GetRenderer()
{
    static ZQFLASHRENDERER renderer;
    return &renderer;
}

void Flash_SetDrawTextCallback(FLASH_DRAW_TEXT function) { g_render.drawText = function; }
FLASH_DRAW_TEXT Flash_GetDrawTextCallback() { return g_render.drawText; }
void Flash_SetDrawCustomCallback(FLASH_DRAW_CUSTOM function) { g_render.drawCustom = function; }
FLASH_DRAW_CUSTOM Flash_GetDrawCustomCallback() { return g_render.drawCustom; }

int32_t Flash_Draw(ZQFLASH* movie, const MATRIX4* matrix, ZQFLASHRENDERER* renderer)
{
    ZQFLASHRENDERER* r = renderer ? renderer : Flash_GetRenderer();
    if (movie->playerMemory == nullptr || movie->definition == nullptr) return movie->lastResult = 0;
    FlashRender_Begin(r, movie->definition, matrix, movie->drawText, movie->drawTextArgument);
    const int32_t ok = movie->Draw(r);
    // Masks still applied when the movie ends are taken off.
    if (r->maskChanged) ApplyMasks(r);
    FlashRender_End(r);
    return movie->lastResult = ok;
}

int32_t FlashPrim_Begin(uint32_t type, TEXTURE_RECORD* texture)
{
    if (g_emit.open) FlashPrim_End();
    const PRIM_DESC desc = Prim_OverlayDesc(texture);
    g_emit.vertices = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(type, &desc, nullptr));
    g_emit.room = g_emit.vertices ? Prim_GetRoom() / sizeof(PRIM_VERTEX) : 0;
    g_emit.count = 0;
    g_emit.u = g_emit.v = 0;
    g_emit.colour = 0xFFFFFFFFu;
    g_emit.open = g_emit.vertices != nullptr;
    return g_emit.open;
}

void FlashPrim_TexCoord(float u, float v)
{
    g_emit.u = u;
    g_emit.v = v;
}

void FlashPrim_Colour(uint32_t argb) { g_emit.colour = argb; }

void FlashPrim_Vertex(float x, float y, float z)
{
    // Vertices past the room or outside a batch are dropped without notice, so the count
    // FlashPrim_End submits stays within the room.
    if (!g_emit.open || g_emit.count >= g_emit.room) return;
    g_emit.vertices[g_emit.count++] = PRIM_VERTEX{x, y, z, g_emit.colour, g_emit.u, g_emit.v};
}

int32_t FlashPrim_End()
{
    if (!g_emit.open) return 0;
    g_emit.open = false;
    return Prim_End(static_cast<int32_t>(g_emit.count));
}

void FlashPrim_Start() { Prim_Init(); }
void FlashPrim_Stop() { Prim_Shutdown(); }
