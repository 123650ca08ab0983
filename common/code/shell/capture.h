// Screen capture: the picture of a view copied into a texture that menus, pause screens and
// presentation bind to a material. One capture is pending at a time.
#pragma once

#include <cstdint>

#include "gfx/texture.h"
#include "gfx/view.h"

struct MATERIAL;

enum : uint32_t {
    CAPTURE_TEXTURE_FORMAT = 22,            // X8R8G8B8
    CAPTURE_SAMPLER_HASH = 0xB6E7AE40u,     // "BaseSampler"
};

struct CAPTURE_STATE {
    int32_t pending;
    int32_t hold;  // while set Capture_Draw does nothing
    CAMERA_VIEW* source;
    alignas(16) CAMERA_VIEW view;
    TEXTURE_RECORD texture;
    void* ownMemory;  // game heap, or null
    int32_t resolves;  // copies recorded since the capture began
    int32_t lastRect[4];  // source rectangle of the last copy: left, top, right, bottom
};

// 1 when the capture is pending; 0 when one already was, or when the texture cannot be made
// (no resolve texture while the effects are off, no memory), and then nothing is pending. A
// null view is the overlay system's default view.
int32_t Capture_Begin(CAMERA_VIEW* view, int32_t ownMemory);
void Capture_Draw(CAMERA_VIEW* view);
int32_t Capture_End();
int32_t Capture_IsPending();
TEXTURE_RECORD* Capture_GetTexture();
const CAPTURE_STATE* Capture_GetState();
void Capture_SetHold(int32_t hold);
// A material instance: its material and the word that says whether its textures are its own (0)
// or overridden (-1).
struct MATERIAL_INSTANCE {
    MATERIAL* material;
    int32_t textureOverride;
};

// What the model layer keeps for a model part's material: the instance it draws with.
struct MODEL_MATERIAL_SLOT {
    MATERIAL_INSTANCE* instance;
};

// While pending the instance's override word becomes -1 and the capture is bound to its base
// sampler; otherwise the word becomes 0 and nothing is bound.
void Capture_SetMaterialTexture(MATERIAL_INSTANCE* instance);
// The same for the instance a model layer's record holds (nothing for none).
void Capture_SetModelMaterialTexture(MODEL_MATERIAL_SLOT* record);
