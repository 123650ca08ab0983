/*
 * Draws the 2D pieces of the GUI (rectangles, textures, sprites, frames, bars and text), clears
 * the frame and repositions model bones. Single rectangles and sprites end in DrawFour, which
 * copies four vertices between Prim_Begin and Prim_End; GuiSprites_DrawBatched writes its own
 * triangle list instead. A sprite has to pass through GuiSprite_Resolve before it is drawn, since
 * that fills in its texture and coordinates; Gui_RebuildView has this done for the built-in table.
 * The bone functions draw nothing: they edit a model's boneMatrices in place.
 */
#include "common/code/menus/guidraw.h"

#include <cmath>
#include <cstring>

#include "common/code/menus/gui.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textbox.h"
#include "gfx/cmdlist.h"
#include "gfx/model.h"
#include "gfx/device.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kSpriteTint = 0xFFC0C0C0u;

// Only the texture name and pixel edges are fixed here; the texture and its coordinates stay empty
// until GuiSprite_ResolveTable fills them. Rows are picked by the GUI_SPRITE_ indices, so their
// order must match those.
GUI_SPRITE g_sprites[GUI_SPRITE_COUNT] = {
    {u"spreadsheet", 0, 48, 7, 63, nullptr, 0, 0, 0, 0},
    {u"spreadsheet", 8, 48, 17, 63, nullptr, 0, 0, 0, 0},
    {u"spreadsheet", 18, 48, 22, 63, nullptr, 0, 0, 0, 0},
    {u"spreadsheet", 27, 48, 35, 63, nullptr, 0, 0, 0, 0},
    {u"spreadsheet", 0, 24, 11, 33, nullptr, 0, 0, 0, 0},
};

// Which entries of the batched list are drawn already.
uint8_t g_drawn[GUI_BATCH_CAPACITY];

// With less or equal as the depth test, a piece drawn later at the same z still covers an earlier
// one. Gui_DrawSlider depends on this, as its bars and sprites share one z.
PRIM_DESC Desc(TEXTURE_RECORD* texture, uint32_t colour)
{
    PRIM_DESC d = Prim_OverlayDesc(texture);
    d.colour = colour;
    d.renderState9 = 4;  // less or equal
    return d;
}

// Source times one plus destination times zero: the pixel is replaced, and alpha has no part in
// the mix.
MATERIAL* OpaqueMaterial()
{
    PRIM_DESC d = Prim_OverlayDesc(nullptr);
    d.sourceBlend = 2;       // one
    d.destinationBlend = 1;  // zero
    return Prim_GetMaterial(&d, 0);
}

PRIM_VERTEX Vertex(float x, float y, float z, uint32_t colour, float u, float v)
{
    return PRIM_VERTEX{x, y, z, colour, u, v};
}

// The array reference fixes the length at four, so sizeof v is the whole block and not a pointer's
// size. The caller orders the corners to suit the type: around the edge for a fan, zigzag for a
// strip. Prim_End is skipped when Prim_Begin gave no space.
void DrawFour(uint32_t type, MATERIAL* material, const PRIM_VERTEX (&v)[4])
{
    if (material == nullptr) return;
    void* at = Prim_Begin(type, nullptr, material, nullptr);
    if (at == nullptr) return;
    std::memcpy(at, v, sizeof v);
    Prim_End(4);
}

// A fan over the rectangle: top left, top right, bottom right, bottom left.
void Fan(MATERIAL* material, float x, float y, float z, float w, float h, uint32_t colour, float u0, float v0,
         float u1, float v1)
{
    const PRIM_VERTEX v[4] = {Vertex(x, y, z, colour, u0, v0), Vertex(x + w, y, z, colour, u1, v0),
                              Vertex(x + w, y + h, z, colour, u1, v1), Vertex(x, y + h, z, colour, u0, v1)};
    DrawFour(PRIM_TRIANGLE_FAN, material, v);
}

// Turns the rectangle about its top left corner, not its centre: the corners start from (0, 0),
// are rotated, and are then moved to x, y, z by the matrix's last row. The corners and uv tables
// run in the same strip order, so a change to one needs the same change in the other.
void Rotated(int32_t angle, const GUI_SPRITE* s, float x, float y, float z, float w, float h, uint32_t colour)
{
    if (s == nullptr) return;
    alignas(16) MATRIX4 m;
    Math_MatRotationZ(&m, static_cast<ANGLE16>(angle));
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    const float uv[4][2] = {{s->uLeft, s->vTop}, {s->uRight, s->vTop}, {s->uLeft, s->vBottom}, {s->uRight, s->vBottom}};
    PRIM_VERTEX v[4];
    for (int i = 0; i < 4; ++i) {
        alignas(16) const VECTOR4 p = {corners[i][0], corners[i][1], 0.0f, 1.0f};
        alignas(16) VECTOR4 out;
        Math_Vec4MulMatrix(&m, &p, &out);
        v[i] = Vertex(out.x, out.y, out.z, colour, uv[i][0], uv[i][1]);
    }
    DrawFour(PRIM_TRIANGLE_STRIP, Gui_GetMaterial(s->texture, kWhite), v);
}

float NotNegative(float v) { return v > 0.0f ? v : 0.0f; }

// Keeps the sprite's address, so the sprite must outlive the entry. A texture resolved later is
// picked up at draw time, but the size is settled here.
GUI_PLACED_SPRITE Placed(const GUI_SPRITE* s, float x, float y, float z, float w, float h, uint32_t colour)
{
    return GUI_PLACED_SPRITE{x, y, z, w, h, s, colour};
}

// Adds one shift to each descendant of parent, since a bone's matrix does not follow its parent's
// by itself. Every level scans the whole bone list for direct children and recurses into them; the
// depth limit ends the recursion if parent links form a loop.
void SetChildren(SCENE_NODE* model, int32_t parent, float dx, float dy, int32_t depth)
{
    const SKELETON* s = model->mesh;
    const uint32_t count = Skeleton_GetBoneCount(s);
    // Parents come before their children, so a bone never lies above its own parent.
    if (depth > static_cast<int32_t>(count)) return;
    uint32_t index = 0;
    for (const BONE* b = Skeleton_GetFirstBone(s); b != nullptr && index < count; b = Skeleton_NextBone(s, b), ++index) {
        // A bone that names itself as its parent is passed over, or it would be shifted again at
        // each level.
        if (b->parent != parent || static_cast<int32_t>(index) == parent) continue;
        model->boneMatrices[index].m[3][0] += dx;
        model->boneMatrices[index].m[3][1] += dy;
        SetChildren(model, static_cast<int32_t>(index), dx, dy, depth + 1);
    }
}

}  // namespace

// The colour becomes part of the material. Sprite drawing passes white and tints the vertices
// instead, which lets sprites of different tints share one material and one batch.
MATERIAL* Gui_GetMaterial(TEXTURE_RECORD* texture, uint32_t colour)
{
    const PRIM_DESC d = Desc(texture, colour);
    return Prim_GetMaterial(&d, 0);
}

// Turns texel edges into coordinates with the size of the texture found now: an edge at texel 32
// of a 128-wide texture gives 0.25. Without a texture the size counts as 0 and so do the
// coordinates, which avoids a division by zero. Resolving again overwrites the earlier result.
void GuiSprite_Resolve(GUI_SPRITE* s)
{
    if (s == nullptr) return;
    s->texture = s->textureName != nullptr
                     ? static_cast<TEXTURE_RECORD*>(Resource_Query(
                           Resource_GetGlobal(), 0,
                           RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(s->textureName), GUI_TEXTURE_TYPE, nullptr, 0}))
                     : nullptr;
    const float w = s->texture != nullptr ? static_cast<float>(s->texture->width) : 0.0f;
    const float h = s->texture != nullptr ? static_cast<float>(s->texture->height) : 0.0f;
    s->uLeft = w > 0.0f ? static_cast<float>(s->left) / w : 0.0f;
    s->uRight = w > 0.0f ? static_cast<float>(s->right) / w : 0.0f;
    s->vTop = h > 0.0f ? static_cast<float>(s->top) / h : 0.0f;
    s->vBottom = h > 0.0f ? static_cast<float>(s->bottom) / h : 0.0f;
}

void GuiSprite_ResolveAll(GUI_SPRITE* sprites, int32_t count)
{
    for (int32_t i = 0; sprites != nullptr && i < count; ++i) GuiSprite_Resolve(&sprites[i]);
}

float GuiSprite_Width(const GUI_SPRITE* s) { return s != nullptr ? static_cast<float>(s->right - s->left) : 0.0f; }
float GuiSprite_Height(const GUI_SPRITE* s) { return s != nullptr ? static_cast<float>(s->bottom - s->top) : 0.0f; }

void GuiSprite_ResolveTable() { GuiSprite_ResolveAll(g_sprites, GUI_SPRITE_COUNT); }

const GUI_SPRITE* Gui_GetSprite(int32_t index)
{
    return index >= 0 && index < GUI_SPRITE_COUNT ? &g_sprites[index] : nullptr;
}

void Gui_DrawSolidQuad(uint32_t colour, float x, float y, float z, float w, float h)
{
    const PRIM_VERTEX v[4] = {Vertex(x, y, z, kWhite, 0, 0), Vertex(x + w, y, z, kWhite, 0, 0),
                              Vertex(x, y + h, z, kWhite, 0, 0), Vertex(x + w, y + h, z, kWhite, 0, 0)};
    DrawFour(PRIM_TRIANGLE_STRIP, Gui_GetMaterial(nullptr, colour), v);
}

// Takes two opposite corners, where Gui_DrawSolidQuad takes a corner and a size.
void Gui_DrawOpaqueRect(float x0, float y0, float x1, float y1, float z)
{
    const PRIM_VERTEX v[4] = {Vertex(x0, y1, z, kWhite, 0, 0), Vertex(x1, y1, z, kWhite, 0, 0),
                              Vertex(x0, y0, z, kWhite, 0, 0), Vertex(x1, y0, z, kWhite, 0, 0)};
    DrawFour(PRIM_TRIANGLE_STRIP, OpaqueMaterial(), v);
}

void Gui_DrawTextureCentredScaled(const VECTOR4* p, TEXTURE_RECORD* texture, float sx, float sy)
{
    if (p == nullptr || texture == nullptr) return;
    // A 64 x 32 texture at scale 0.5 around (100, 100) becomes 32 x 16 and starts at (84, 92).
    const float w = static_cast<float>(texture->width) * sx, h = static_cast<float>(texture->height) * sy;
    Fan(Gui_GetMaterial(texture, kWhite), p->x - w * 0.5f, p->y - h * 0.5f, p->z, w, h, kWhite, 0, 0, 1, 1);
}

void Gui_DrawTextureSized(TEXTURE_RECORD* texture, uint32_t colour, float x, float y, float z, float w, float h)
{
    if (texture == nullptr) return;
    Fan(Gui_GetMaterial(texture, colour), x, y, z, w, h, colour, 0, 0, 1, 1);
}

void Gui_DrawTextureCentred(const VECTOR4* p, TEXTURE_RECORD* texture)
{
    Gui_DrawTextureCentredScaled(p, texture, 1.0f, 1.0f);
}

void GuiSprite_DrawSized(const GUI_SPRITE* s, uint32_t colour, float x, float y, float z, float w, float h)
{
    if (s == nullptr) return;
    Fan(Gui_GetMaterial(s->texture, kWhite), x, y, z, w, h, colour, s->uLeft, s->vTop, s->uRight, s->vBottom);
}

// Draws at the sprite's own size, one screen unit to a texel.
void GuiSprite_Draw(const GUI_SPRITE* s, uint32_t colour, float x, float y, float z)
{
    GuiSprite_DrawSized(s, colour, x, y, z, GuiSprite_Width(s), GuiSprite_Height(s));
}

void GuiSprite2D_Draw(const GUI_SPRITE2D* s)
{
    if (s == nullptr || s->hidden || s->texture == nullptr || (s->drawFlags & GUI_SPRITE2D_TEXTURED) == 0) return;
    MATERIAL* material = nullptr;
    // Without the blended flag the texture overwrites what is beneath it. The tint travels in the
    // vertices either way, so both materials can stay untinted.
    if ((s->drawFlags & GUI_SPRITE2D_BLENDED) != 0) {
        material = Gui_GetMaterial(s->texture, kWhite);
    } else {
        PRIM_DESC d = Prim_OverlayDesc(s->texture);
        d.sourceBlend = 2;       // one
        d.destinationBlend = 1;  // zero
        material = Prim_GetMaterial(&d, 0);
    }
    Fan(material, s->x, s->y, s->z, s->width, s->height, s->colour, 0, 0, 1, 1);
}

void GuiSprite_DrawRotated(int32_t angle, const GUI_SPRITE* s, float x, float y, float z, uint32_t colour)
{
    // One unit is added each way, so a 7 x 15 sprite covers 8 x 16 here.
    // GuiSprite_DrawRotatedSized takes the size exactly as given.
    Rotated(angle, s, x, y, z, GuiSprite_Width(s) + 1.0f, GuiSprite_Height(s) + 1.0f, colour);
}

void GuiSprite_DrawRotatedSized(int32_t angle, const GUI_SPRITE* s, float x, float y, float z, float w, float h,
                                uint32_t colour)
{
    Rotated(angle, s, x, y, z, w, h, colour);
}

// The border lies inside the rectangle and is 2 units thick, so w and h must be at least 4 or the
// fill gets a negative size. The strips overlap at the corners, where a translucent border is
// blended twice.
void Gui_DrawOutlinedBox(uint32_t border, uint32_t fill, float x, float y, float z, float w, float h)
{
    Gui_DrawSolidQuad(border, x, y, z, 2.0f, h);
    Gui_DrawSolidQuad(border, x, y, z, w, 2.0f);
    Gui_DrawSolidQuad(border, x + w - 2.0f, y, z, 2.0f, h);
    Gui_DrawSolidQuad(border, x, y + h - 2.0f, z, w, 2.0f);
    Gui_DrawSolidQuad(fill, x + 2.0f, y + 2.0f, z, w - 4.0f, h - 4.0f);
}

// Three layers, each 0.1 lower in z than the one before: band, track and filled part. With h = 20
// the band is 12 high from y + 4 and the track 8 high from y + 6, which leaves 2 units of band
// above and below. There is no margin at the sides, and h must exceed 12 for the track to show.
void Gui_DrawProgressBar(int32_t highlighted, float x, float y, float z, float w, float h, float fraction)
{
    const float f = Math_Clamp01(fraction);
    Gui_DrawSolidQuad(highlighted ? 0xFF54FC2Au : 0xFF35A202u, x, y + 4.0f, z, w, h - 8.0f);
    Gui_DrawSolidQuad(highlighted ? 0xFF484848u : 0xFF2B2B2Bu, x, y + 6.0f, z - 0.1f, w, h - 12.0f);
    Gui_DrawSolidQuad(highlighted ? 0xFF0EBD00u : 0xFF0B6D00u, x, y + 6.0f, z - 0.2f, f * w, h - 12.0f);
}

void Gui_DrawSlider(int32_t highlighted, float x, float y, float z, float fraction)
{
    const uint32_t fill = highlighted ? 0xFF0EBD00u : 0xFF0B6D00u;
    const uint32_t band = highlighted ? 0xFF54FC2Au : 0xFF35A202u;
    const uint32_t rest = highlighted ? 0xFF484848u : 0xFF2B2B2Bu;
    const GUI_SPRITE* left = &g_sprites[GUI_SPRITE_SLIDER_LEFT];
    const GUI_SPRITE* segment = &g_sprites[GUI_SPRITE_SLIDER_SEGMENT];
    const GUI_SPRITE* tick = &g_sprites[GUI_SPRITE_SLIDER_TICK];
    const float c0 = GuiSprite_Width(left), t = GuiSprite_Width(tick), s = GuiSprite_Height(segment);
    // The track runs from a to e: five segments of 30 units (150) with four ticks between them.
    // Ticks 4 wide would make it 166 long, so a fraction of 0.5 would put k at a + 83.
    const float a = x + c0, e = a + 4.0f * t + 150.0f;
    const float k = a + (e - a) * Math_Clamp01(fraction);
    // The flat bars go first and reach 3 units past a and e, beneath the end caps. Left of k they
    // show a band with the fill inside it, right of k the plain rest colour; the sprites are then
    // laid on top.
    Gui_DrawSolidQuad(band, a - 3.0f, y + 3.0f, z, k - a + 3.0f, 10.0f);
    Gui_DrawSolidQuad(fill, a - 3.0f, y + 5.0f, z, k - a + 3.0f, 6.0f);
    Gui_DrawSolidQuad(rest, k, y + 3.0f, z, e + 3.0f - k, 10.0f);
    GuiSprite_Draw(left, kSpriteTint, x, y, z);
    float at = a;
    GuiSprite_DrawSized(segment, kSpriteTint, at, y, z, 30.0f, s);
    at += 30.0f;
    // Each pass adds one tick and one segment, so at ends on e, exactly where the right cap
    // belongs.
    for (int32_t i = 0; i < 4; ++i) {
        GuiSprite_Draw(tick, kSpriteTint, at, y, z);
        GuiSprite_DrawSized(segment, kSpriteTint, at + t, y, z, 30.0f, s);
        at += t + 30.0f;
    }
    GuiSprite_Draw(&g_sprites[GUI_SPRITE_SLIDER_RIGHT], kSpriteTint, at, y, z);
    GuiSprite_Draw(&g_sprites[GUI_SPRITE_SLIDER_KNOB], kSpriteTint, k - 3.0f, y + 3.0f, z);
}

// The corners keep their own size while the edges and the centre stretch to fill the gap: with w =
// 100 and corners 8 wide, the top edge gets 84. A null part measures 0 and leaves an entry without
// a sprite, which GuiSprites_DrawBatched skips. Call this again when the rectangle or a sprite's
// pixel size changes, because the positions are stored.
void GuiFrame9_Build(GUI_FRAME9* frame, float x, float y, float z, float w, float h,
                     const GUI_SPRITE* const s[GUI_FRAME_PARTS], uint32_t colour)
{
    if (frame == nullptr || s == nullptr) return;
    const auto pw = [&](int32_t i) { return GuiSprite_Width(s[i]); };
    const auto ph = [&](int32_t i) { return GuiSprite_Height(s[i]); };
    GUI_PLACED_SPRITE* p = frame->parts;
    p[GUI_FRAME_TOP_LEFT] = Placed(s[0], x, y, z, pw(0), ph(0), colour);
    // A frame narrower than its two corners gives the edge a width of 0 instead of a negative one
    // that would draw it mirrored.
    p[GUI_FRAME_TOP] = Placed(s[1], x + pw(0), y, z, NotNegative(w - pw(0) - pw(2)), ph(1), colour);
    p[GUI_FRAME_TOP_RIGHT] = Placed(s[2], x + w - pw(2), y, z, pw(2), ph(2), colour);
    p[GUI_FRAME_LEFT] = Placed(s[3], x, y + ph(0), z, pw(3), NotNegative(h - ph(0) - ph(6)), colour);
    p[GUI_FRAME_CENTRE] =
        Placed(s[4], x + pw(3), y + ph(1), z, NotNegative(w - pw(3) - pw(5)), NotNegative(h - ph(1) - ph(7)), colour);
    p[GUI_FRAME_RIGHT] = Placed(s[5], x + w - pw(5), y + ph(2), z, pw(5), NotNegative(h - ph(2) - ph(8)), colour);
    p[GUI_FRAME_BOTTOM_LEFT] = Placed(s[6], x, y + h - ph(6), z, pw(6), ph(6), colour);
    p[GUI_FRAME_BOTTOM] = Placed(s[7], x + pw(6), y + h - ph(7), z, NotNegative(w - pw(6) - pw(8)), ph(7), colour);
    p[GUI_FRAME_BOTTOM_RIGHT] = Placed(s[8], x + w - pw(8), y + h - ph(8), z, pw(8), ph(8), colour);
}

// Draws the list with one batch per texture: the first undrawn entry chooses the texture, and the
// inner loop collects the later entries that share it. Textures A, B, A therefore draw as A, A, B,
// so list order does not decide what ends up on top across different textures. Entries beyond
// GUI_BATCH_CAPACITY are left out. The shared g_drawn marks rule out nested or concurrent calls.
int32_t GuiSprites_DrawBatched(const GUI_PLACED_SPRITE* list, int32_t count)
{
    if (list == nullptr || count <= 0) return 0;
    if (count > GUI_BATCH_CAPACITY) count = GUI_BATCH_CAPACITY;
    std::memset(g_drawn, 0, static_cast<size_t>(count));
    constexpr uint32_t kQuadBytes = 6 * sizeof(PRIM_VERTEX);
    int32_t batches = 0;
    for (int32_t first = 0; first < count; ++first) {
        if (g_drawn[first]) continue;
        if (list[first].sprite == nullptr) {
            g_drawn[first] = 1;
            continue;
        }
        TEXTURE_RECORD* texture = list[first].sprite->texture;
        MATERIAL* material = Gui_GetMaterial(texture, kWhite);
        if (material == nullptr) return batches;
        PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_LIST, nullptr, material, nullptr));
        // Room is counted in whole quads of six vertices, because a triangle list without indices
        // repeats the two corners its triangles share.
        int32_t room = static_cast<int32_t>(Prim_GetRoom() / kQuadBytes);
        int32_t quads = 0;
        ++batches;
        for (int32_t i = first; i < count; ++i) {
            const GUI_PLACED_SPRITE& e = list[i];
            // Starting at first is enough: whatever lies before it has already had its turn in the
            // outer loop.
            if (g_drawn[i] || e.sprite == nullptr || e.sprite->texture != texture) continue;
            if (quads == room) {
                // The list's room ran out: this batch goes and the next opens on fresh room.
                Prim_End(6 * quads);
                v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_LIST, nullptr, material, nullptr));
                room = static_cast<int32_t>(Prim_GetRoom() / kQuadBytes);
                quads = 0;
                if (room == 0) break;
            }
            g_drawn[i] = 1;
            const GUI_SPRITE* s = e.sprite;
            const float x0 = e.x, y0 = e.y, x1 = e.x + e.width, y1 = e.y + e.height;
            PRIM_VERTEX* q = v + 6 * quads;
            q[0] = Vertex(x0, y0, e.z, e.colour, s->uLeft, s->vTop);
            q[1] = Vertex(x1, y0, e.z, e.colour, s->uRight, s->vTop);
            q[2] = Vertex(x0, y1, e.z, e.colour, s->uLeft, s->vBottom);
            q[3] = Vertex(x1, y0, e.z, e.colour, s->uRight, s->vTop);
            q[4] = Vertex(x1, y1, e.z, e.colour, s->uRight, s->vBottom);
            q[5] = Vertex(x0, y1, e.z, e.colour, s->uLeft, s->vBottom);
            ++quads;
        }
        Prim_End(6 * quads);
    }
    // Counts texture groups. A group that was split for lack of room still counts once.
    return batches;
}

void Gui_DrawTextAt(TEXT_HANDLE text, const VECTOR4* p, uint32_t font, float sx, float sy, int32_t lineMode,
                    uint32_t colour, int32_t styleFlag)
{
    if (p == nullptr) return;
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    TextBox_SetColour(&box, colour);
    TextBox_SetAlign(&box, lineMode);
    TextBox_SetPosition(&box, p->x, p->y, p->z);
    TextBox_SetStyleFlags(&box, styleFlag ? 1u : 0u);
    // Declared outside the branch so that the address given to TextBox_SetAux is still valid when
    // TextBox_DrawHandle runs.
    alignas(16) MATRIX4 scale = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    if (sx != 1.0f || sy != 1.0f) {
        // Translate by -x, -y, scale, translate back: the point stays where it is.
        scale.m[0][0] = sx;
        scale.m[1][1] = sy;
        // With p->x = 100 and sx = 2 this is 100 - 200 = -100, so x 100 maps to 200 - 100 = 100
        // and x 110 to 120.
        scale.m[3][0] = p->x - p->x * sx;
        scale.m[3][1] = p->y - p->y * sy;
        TextBox_SetAux(&box, &scale);
    }
    TextBox_DrawHandle(&box, text);
}

void Gui_ClearFrame()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr || slot->defaultList == nullptr) return;
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    CmdList_Clear(slot->defaultList, 1, 1.0f, 1, 0, 0, black, 1);
}

// Passes no colour, unlike Gui_ClearFrame. Depth restarts at 1.0f, so pieces drawn afterwards are
// not held back by earlier ones under the less or equal test.
void Gui_ClearDepth()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr || slot->defaultList == nullptr) return;
    CmdList_Clear(slot->defaultList, 0, 1.0f, 1, 0, 0, nullptr, 0);
}

// Puts the bone at x, y, keeps its z and resets its rotation and scale to identity. Its
// descendants shift by the same amount but keep their own rotation and scale: moving a bone from
// (10, 20) to (15, 18) takes a child at (12, 30) to (17, 28).
void Skeleton_MoveBone2D(SCENE_NODE* model, int32_t bone, float x, float y)
{
    if (model == nullptr || model->mesh == nullptr || model->boneMatrices == nullptr) return;
    if (bone < 0 || bone >= static_cast<int32_t>(Skeleton_GetBoneCount(model->mesh))) return;
    MATRIX4& m = model->boneMatrices[bone];
    // Has to be worked out before m is overwritten, since the old position is lost after that.
    const float dx = x - m.m[3][0], dy = y - m.m[3][1];
    const float z = m.m[3][2];
    m = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
    SetChildren(model, bone, dx, dy, 0);
}

void Skeleton_MoveBone2DByName(SCENE_NODE* model, const char16_t* bone, float x, float y)
{
    if (model == nullptr || model->mesh == nullptr || bone == nullptr) return;
    const BONE* b = Skeleton_FindBone(model->mesh, bone);
    // A name that is not in the skeleton leaves the model unchanged.
    if (b != nullptr) Skeleton_MoveBone2D(model, Skeleton_GetBoneIndex(model->mesh, b), x, y);
}

namespace {

// The row's x, y and z scaled to the length; a row of no length stays as it is.
void AddAlong(float* out, const float* row, float length)
{
    // Dividing by the row's own length makes length a distance in the target space, whatever scale
    // the matrix carries.
    const float l = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    if (l == 0.0f) return;
    for (int32_t c = 0; c < 3; ++c) out[c] += row[c] * (length / l);
}

}  // namespace

// Changes the matrices in place: every call scales, flips and offsets again, so it expects a
// freshly posed scene. The first pass treats all bones of all models; the second then places
// chosen bones relative to bone 0 of their model, and so works on positions that are already
// transformed.
void Gui_TransformSceneModels(MODEL_INSTANCE* scene, const VECTOR4* offset, const VECTOR4* scale,
                              const GUI_BONE_PLACEMENT* placements)
{
    if (scene == nullptr || offset == nullptr || scale == nullptr) return;
    const float s[3] = {scale->x, scale->y, scale->z};
    const float o[4] = {offset->x, offset->y, offset->z, offset->w};
    const uint32_t models = Scene_GetModelCount(scene);
    for (uint32_t i = 0; i < models; ++i) {
        SCENE_NODE* model = Scene_GetModel(scene, i);
        if (model->mesh == nullptr || model->boneMatrices == nullptr) continue;
        const uint32_t bones = Skeleton_GetBoneCount(model->mesh);
        for (uint32_t b = 0; b < bones; ++b) {
            MATRIX4& m = model->boneMatrices[b];
            // Only the three axis rows are scaled. The translation row is left out, so bones
            // change size without moving apart.
            for (int32_t r = 0; r < 3; ++r)
                for (int32_t c = 0; c < 3; ++c) m.m[r][c] *= s[c];
            // Half a turn about x, exactly: y and z change sign, the translation's too.
            for (int32_t r = 0; r < 4; ++r) {
                // A bone at (5, 10, 0) becomes (5, -10, 0), and an offset of (100, 200, 0) then
                // takes it to (105, 190, 0).
                m.m[r][1] = -m.m[r][1];
                m.m[r][2] = -m.m[r][2];
            }
            // Runs over w as well, so the offset's w should be 0 to leave the matrix's last
            // element alone.
            for (int32_t c = 0; c < 4; ++c) m.m[3][c] += o[c];
        }
    }
    // The list ends at the first entry with a null model name. An entry whose model or bone is not
    // found is skipped and the rest still apply.
    for (const GUI_BONE_PLACEMENT* p = placements; p != nullptr && p->model != nullptr; ++p) {
        SCENE_NODE* model = Scene_FindTextByName(scene, p->model);
        if (model == nullptr || model->mesh == nullptr || model->boneMatrices == nullptr || p->bone == nullptr) continue;
        const BONE* bone = Skeleton_FindBone(model->mesh, p->bone);
        if (bone == nullptr) continue;
        const int32_t index = Skeleton_GetBoneIndex(model->mesh, bone);
        const MATRIX4& first = model->boneMatrices[0];
        MATRIX4& m = model->boneMatrices[index];
        // A dx or dy of 0 means keep the present distance from bone 0, so an exact distance of
        // zero cannot be asked for.
        const float dx = p->dx != 0.0f ? p->dx : m.m[3][0] - first.m[3][0];
        const float dy = p->dy != 0.0f ? p->dy : m.m[3][1] - first.m[3][1];
        const float dz = m.m[3][2] - first.m[3][2];
        float t[3] = {first.m[3][0], first.m[3][1], first.m[3][2]};
        AddAlong(t, m.m[0], dx);
        // The half turn left the bone's y and z rows pointing the other way, hence the minus
        // signs. For an unrotated bone with positive scale, bone 0 at (100, 50) with dx 20 and dy
        // 10 gives (120, 60).
        AddAlong(t, m.m[1], -dy);
        AddAlong(t, m.m[2], -dz);
        // Only this bone moves; unlike Skeleton_MoveBone2D, its children stay where they are.
        for (int32_t c = 0; c < 3; ++c) m.m[3][c] = t[c];
    }
}
