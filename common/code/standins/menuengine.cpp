#include "common/code/standins/menuengine.h"

#include "common/code/standins/standin.h"
#include "gfx/texture.h"

CAMERA_VIEW* FrontEnd_GetScreenView() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(CAMERA_VIEW*);
}

void FrontEnd_ResetLayoutTweakables() { STANDIN_RECORD(); }

TEXTURE_RECORD* FrameBufferEffect_GetResolveTexture() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEXTURE_RECORD*);
}

void FloorShadow_AddCircle(const VECTOR4* centre, float radius)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(centre), StandIn_FloatWord(radius));
}

LAYOUT_INSTANCE* Osk_GetLayoutResource() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(LAYOUT_INSTANCE*);
}


namespace {

struct SPRITE_STANDIN {
    SPRITE_DRAW_STANDIN draws[SPRITE_DRAWS_KEPT];
    int32_t count;
};

SPRITE_STANDIN g_sprites;

void Keep(const SPRITE_DRAW_STANDIN& draw) {
    if (g_sprites.count < SPRITE_DRAWS_KEPT) g_sprites.draws[g_sprites.count++] = draw;
}

}  // namespace

void Sprite_Init(GUI_SPRITE* sprite) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(sprite), reinterpret_cast<intptr_t>(sprite != nullptr ? sprite->textureName : nullptr));
    if (sprite == nullptr) return;
    sprite->texture = STANDIN_ANSWER(TEXTURE_RECORD*);
    const float w = sprite->texture != nullptr && sprite->texture->width != 0 ? sprite->texture->width : 1.0f;
    const float h = sprite->texture != nullptr && sprite->texture->height != 0 ? sprite->texture->height : 1.0f;
    sprite->u0 = static_cast<float>(sprite->left) / w;
    sprite->v0 = static_cast<float>(sprite->top) / h;
    sprite->u1 = static_cast<float>(sprite->right) / w;
    sprite->v1 = static_cast<float>(sprite->bottom) / h;
}

float Sprite_Width(const GUI_SPRITE* sprite) { return sprite != nullptr ? static_cast<float>(sprite->right - sprite->left) : 0.0f; }
float Sprite_Height(const GUI_SPRITE* sprite) { return sprite != nullptr ? static_cast<float>(sprite->bottom - sprite->top) : 0.0f; }

void Sprite_Draw(const GUI_SPRITE* sprite, uint32_t colour, float x, float y, float z) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(sprite), static_cast<intptr_t>(colour), StandIn_FloatWord(x), StandIn_FloatWord(y));
    Keep({sprite, colour, x, y, z, Sprite_Width(sprite), Sprite_Height(sprite), 0});
}

void Sprite_DrawStretched(const GUI_SPRITE* sprite, uint32_t colour, float x, float y, float z, float width, float height) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(sprite), static_cast<intptr_t>(colour), StandIn_FloatWord(x), StandIn_FloatWord(y));
    Keep({sprite, colour, x, y, z, width, height, 0});
}

void Sprite_DrawRotated(int32_t angle, const GUI_SPRITE* sprite, float x, float y, float z, uint32_t colour) {
    STANDIN_RECORD(angle, reinterpret_cast<intptr_t>(sprite), StandIn_FloatWord(x), StandIn_FloatWord(y));
    Keep({sprite, colour, x, y, z, Sprite_Width(sprite), Sprite_Height(sprite), angle});
}

int32_t SpriteStandIn_GetDrawCount() { return g_sprites.count; }
const SPRITE_DRAW_STANDIN* SpriteStandIn_GetDraw(int32_t index) {
    return index >= 0 && index < g_sprites.count ? &g_sprites.draws[index] : nullptr;
}
void SpriteStandIn_ResetDraws() { g_sprites.count = 0; }

TEXTURE_RECORD* Marker_GetTexture(int32_t entry, int32_t keyboardVariant) {
    STANDIN_RECORD(entry, keyboardVariant);
    return reinterpret_cast<TEXTURE_RECORD*>(
        StandIn_AnswerOfIndex("Marker_GetTexture", static_cast<uint32_t>(entry * 2 + (keyboardVariant != 0 ? 1 : 0)), 0));
}
