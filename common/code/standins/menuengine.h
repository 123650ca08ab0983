// Stand-ins: what the front-end services ask of the menu engine's screens: the front end's 2D
// screen view and the reset of its layout tweakables.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct CAMERA_VIEW;

// The view the front end draws its 2D screens in (the answer; null unless set).
CAMERA_VIEW* FrontEnd_GetScreenView();
void FrontEnd_ResetLayoutTweakables();

struct TEXTURE_RECORD;
// The frame-buffer effects' full-screen resolve texture while the effects are set up (the
// answer; null unless set).
TEXTURE_RECORD* FrameBufferEffect_GetResolveTexture();

struct VECTOR4;
// A floor-shadow circle for this frame.
void FloorShadow_AddCircle(const VECTOR4* centre, float radius);

// ---- The on-screen keyboard screen's layout ----
struct LAYOUT_INSTANCE;
// The keyboard screen's layout resource (the answer; null unless set).
LAYOUT_INSTANCE* Osk_GetLayoutResource();

// ---- GUI sprites and the front end's marker table ----
// A sprite: a texture looked up by name and a pixel rectangle within it.
struct GUI_SPRITE {
    const char* textureName;
    int32_t left, top, right, bottom;  // pixels
    TEXTURE_RECORD* texture;
    float u0, v0, u1, v1;
};

// Records (sprite, name); the texture is the answer "Sprite_Init" (null unless set) and the
// texture coordinates come from the rectangle over the texture's size.
void Sprite_Init(GUI_SPRITE* sprite);
float Sprite_Width(const GUI_SPRITE* sprite);   // pixels
float Sprite_Height(const GUI_SPRITE* sprite);
// Each records its call and keeps the draw (tests read them below).
void Sprite_Draw(const GUI_SPRITE* sprite, uint32_t colour, float x, float y, float z);
void Sprite_DrawStretched(const GUI_SPRITE* sprite, uint32_t colour, float x, float y, float z, float width, float height);
void Sprite_DrawRotated(int32_t angle, const GUI_SPRITE* sprite, float x, float y, float z, uint32_t colour);

struct SPRITE_DRAW_STANDIN {
    const GUI_SPRITE* sprite;
    uint32_t colour;
    float x, y, z;
    float width, height;  // the sprite's own size unless stretched
    int32_t angle;
};
enum : int32_t { SPRITE_DRAWS_KEPT = 128 };
int32_t SpriteStandIn_GetDrawCount();
const SPRITE_DRAW_STANDIN* SpriteStandIn_GetDraw(int32_t index);
void SpriteStandIn_ResetDraws();

// Marker texture of the front end's marker table, in its pad or keyboard-and-mouse variant (the
// answer of "Marker_GetTexture" with index entry x 2 + variant; null unless set).
TEXTURE_RECORD* Marker_GetTexture(int32_t entry, int32_t keyboardVariant);
