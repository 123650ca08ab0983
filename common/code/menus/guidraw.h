// The GUI's immediate-mode 2D drawing on the primitive batches, in the units of the shared screen
// view (x right, y down, the depth z the caller's): solid and opaque quads, sprites cut from
// textures (the GUI's own small sprite table among them), outlined boxes, nine-part frames, a
// batched sprite list that draws each texture once, the slider and progress-bar looks, text at a
// position, the frame clear, and the moves of bones of a menu scene's models.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/maths.h"
#include "core/vecmat.h"

struct MODEL_INSTANCE;
struct SCENE_NODE;
struct TEXTURE_RECORD;

// A sprite: a pixel rectangle of a texture found by name.
struct GUI_SPRITE {
    const char16_t* textureName;
    int32_t left, top, right, bottom;  // pixels
    TEXTURE_RECORD* texture;           // resolved
    float uLeft, uRight, vTop, vBottom;
};

struct GUI_PLACED_SPRITE {
    float x, y, z;
    float width, height;
    const GUI_SPRITE* sprite;
    uint32_t colour;
};

// A free-standing sprite whose image is chosen at run time (a logo slot's): the whole texture as a
// quad, with its own colour and drawing flags. Hidden, or without a texture, it draws nothing.
enum : uint32_t {
    GUI_SPRITE2D_TEXTURED = 0x1,
    GUI_SPRITE2D_BLENDED = 0x2,
};
struct GUI_SPRITE2D {
    float x, y, z;
    float width, height;
    TEXTURE_RECORD* texture;
    uint32_t colour;     // ARGB
    uint32_t drawFlags;  // GUI_SPRITE2D_*
    int32_t hidden;
};

enum : int32_t {
    GUI_FRAME_TOP_LEFT = 0,
    GUI_FRAME_TOP,
    GUI_FRAME_TOP_RIGHT,
    GUI_FRAME_LEFT,
    GUI_FRAME_CENTRE,
    GUI_FRAME_RIGHT,
    GUI_FRAME_BOTTOM_LEFT,
    GUI_FRAME_BOTTOM,
    GUI_FRAME_BOTTOM_RIGHT,
    GUI_FRAME_PARTS,
};

struct GUI_FRAME9 {
    GUI_PLACED_SPRITE parts[GUI_FRAME_PARTS];
};

// The GUI's own sprites, all on "spreadsheet".
enum : int32_t {
    GUI_SPRITE_SLIDER_LEFT = 0,
    GUI_SPRITE_SLIDER_SEGMENT,
    GUI_SPRITE_SLIDER_TICK,
    GUI_SPRITE_SLIDER_RIGHT,
    GUI_SPRITE_SLIDER_KNOB,
    GUI_SPRITE_COUNT,
    GUI_BATCH_CAPACITY = 12000,
};

// Looks the texture up (type 0x5C369069, any package) and works out the texture coordinates; a
// missing texture leaves them 0.
void GuiSprite_Resolve(GUI_SPRITE* sprite);
void GuiSprite_ResolveAll(GUI_SPRITE* sprites, int32_t count);
float GuiSprite_Width(const GUI_SPRITE* sprite);
float GuiSprite_Height(const GUI_SPRITE* sprite);
void GuiSprite_ResolveTable();
const GUI_SPRITE* Gui_GetSprite(int32_t index);

// ---- Quads ----
void Gui_DrawSolidQuad(uint32_t colour, float x, float y, float z, float width, float height);
// Opaque, without depth test; y0 is the bottom edge, y1 the top.
void Gui_DrawOpaqueRect(float x0, float y0, float x1, float y1, float z);
void Gui_DrawTextureCentred(const VECTOR4* point, TEXTURE_RECORD* texture);
void Gui_DrawTextureCentredScaled(const VECTOR4* point, TEXTURE_RECORD* texture, float sx, float sy);
// The whole texture on a box from (x, y), in the colour.
void Gui_DrawTextureSized(TEXTURE_RECORD* texture, uint32_t colour, float x, float y, float z, float width, float height);
void GuiSprite_Draw(const GUI_SPRITE* sprite, uint32_t colour, float x, float y, float z);
// Blended with the GUI's standard setting when the sprite asks for it, else opaque.
void GuiSprite2D_Draw(const GUI_SPRITE2D* sprite);
void GuiSprite_DrawSized(const GUI_SPRITE* sprite, uint32_t colour, float x, float y, float z, float width,
                         float height);
// About the z axis by a 16-bit angle, then moved to (x, y, z).
void GuiSprite_DrawRotated(int32_t angle, const GUI_SPRITE* sprite, float x, float y, float z, uint32_t colour);
void GuiSprite_DrawRotatedSized(int32_t angle, const GUI_SPRITE* sprite, float x, float y, float z, float width,
                                float height, uint32_t colour);

// ---- Composite looks ----
void Gui_DrawOutlinedBox(uint32_t border, uint32_t fill, float x, float y, float z, float width, float height);
// The fraction is held to 0..1.
void Gui_DrawProgressBar(int32_t highlighted, float x, float y, float z, float width, float height, float fraction);
void Gui_DrawSlider(int32_t highlighted, float x, float y, float z, float fraction);
// Sprites in the order of GUI_FRAME_*: the corners keep their pixel sizes, the edges stretch
// between them, the centre fills the rest. A box smaller than its corners gets no edges or centre
// (their sizes would be negative) rather than parts turned inside out.
void GuiFrame9_Build(GUI_FRAME9* frame, float x, float y, float z, float width, float height,
                     const GUI_SPRITE* const sprites[GUI_FRAME_PARTS], uint32_t colour);
// One triangle-list batch per texture, in order of first use; at most 12,000 entries (the rest
// are not drawn). The number of batches drawn.
int32_t GuiSprites_DrawBatched(const GUI_PLACED_SPRITE* sprites, int32_t count);

// A text in the menu engine's shared text box at the point; sx and sy scale it about the point.
void Gui_DrawTextAt(TEXT_HANDLE text, const VECTOR4* point, uint32_t font, float sx, float sy, int32_t lineMode,
                    uint32_t colour, int32_t styleFlag);
// The current target's colour to opaque black and its depth to 1.
void Gui_ClearFrame();
// The current target's depth to 1, its colour kept: what is drawn next stands in front of
// everything drawn before it.
void Gui_ClearDepth();

// ---- Menu scene models ----
// The bone's matrix becomes no rotation at (x, y, its z); every bone below it moves by as much.
void Skeleton_MoveBone2D(SCENE_NODE* model, int32_t bone, float x, float y);
void Skeleton_MoveBone2DByName(SCENE_NODE* model, const char16_t* bone, float x, float y);

// A bone placed relative to its model's first bone; a list of them ends with a null model name.
struct GUI_BONE_PLACEMENT {
    const char16_t* model;
    const char16_t* bone;
    float dx, dy;  // along the bone's own axes; 0 keeps the present offset on that axis
};
// Poses a menu scene on the screen: every bone matrix of every model is scaled by the x, y and z
// of `scale` (the translation row stays), turned half a turn about x (y and z of all four rows
// change sign: the scene's y up becomes the screen's y down) and moved by `offset`; then each
// placement moves its bone to the model's first bone plus (dx, -dy, and the bone's own depth
// below the first) along the bone's axes. Missing models and bones are passed over.
void Gui_TransformSceneModels(MODEL_INSTANCE* scene, const VECTOR4* offset, const VECTOR4* scale,
                              const GUI_BONE_PLACEMENT* placements);

// The built-in 2D look (alpha blended, depth test less-or-equal) with a texture or none.
struct MATERIAL;
MATERIAL* Gui_GetMaterial(TEXTURE_RECORD* texture, uint32_t colour);
