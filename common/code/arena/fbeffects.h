// Frame-buffer effects around the drawing of a scene: depth of field (the scene is drawn sharp
// with each pixel's blur amount in alpha, then a blurred, reduced copy is blended over it by that
// alpha) and the multisampled scene target (the scene is drawn into off-screen multisampled
// surfaces, resolved into a texture and drawn onto the back buffer at the end).
#pragma once

#include <cstdint>

#include "common/code/arena/blur.h"
#include "gfx/texture.h"
#include "gfx/view.h"

struct MATERIAL;

enum : int32_t {
    FBEFFECT_BACKGROUND_DISTANCE = 5000,  // cm: what every pixel no depth-of-field pass covers is
    VIDEOSETTING_MSAA = 7,
    VIDEOSETTING_MSAAQUALITY = 8,
};
constexpr float FBEFFECT_TRIM_THRESHOLD = 4.0f / 255.0f;
constexpr uint32_t FBEFFECT_FOCUS_REGISTER = 25;  // and 26: the focus values for the materials

struct FRAMEBUFFER_EFFECT_STATE {
    int32_t created;
    int32_t inScene;
    int32_t depthOfField;
    int32_t multisample;
    FOCUS_SETTINGS focus;
    int32_t blurSize;
    int32_t reducedWidth, reducedHeight;
    alignas(16) CAMERA_VIEW screenView;
    TEXTURE_RECORD blurA, blurB;
    uint32_t scenes;  // scenes begun since the program started (kept over a rebuild)
    uint32_t builds;  // times the targets were made
};

struct SCENE_TARGET {
    int32_t users;
    int32_t begun;
    int32_t enabled;
    uint32_t clearColour;  // A8R8G8B8
    int32_t released;      // the surfaces were let go for a rebuild
    TEXTURE_RECORD colour, depth, resolve;
    alignas(16) CAMERA_VIEW view;
};

// The reduced size and blur size the effect uses for a display of w x h (each side at least 1).
void FrameBufferEffect_SizeFor(int32_t width, int32_t height, int32_t* reducedWidth, int32_t* reducedHeight,
                               int32_t* blurSize);

// Start-up and shutdown: the display-event handler and the targets.
void FrameBufferEffect_Init();
void FrameBufferEffect_Shutdown();
// Around a scene; at most one pair a frame.
void FrameBufferEffect_BeginScene();
void FrameBufferEffect_EndScene();
int32_t FrameBufferEffect_IsInScene();
// The surfaces the scene is drawn into: the scene target's while multisampling is active, else the
// device's default colour and depth surfaces.
TEXTURE_RECORD* FrameBufferEffect_GetSceneColorSurface();
TEXTURE_RECORD* FrameBufferEffect_GetSceneDepthSurface();
int32_t FrameBufferEffect_GetBackBufferWidth();
int32_t FrameBufferEffect_GetBackBufferHeight();
// The blurred, reduced frame blended over the sharp one by destination alpha.
void FrameBufferEffect_DrawDepthOfField();
const FRAMEBUFFER_EFFECT_STATE* FrameBufferEffect_GetState();

// Depth-of-field passes: nothing outside a scene or while depth of field is inactive.
MATERIAL* DepthOfField_GetPassMaterial(int32_t depthWrite, int32_t depthTest, int32_t boneWeights);
// A horizontal square from (-half, height, -half) to (+half, height, +half).
void DepthOfField_DrawFloorSquare(int32_t depthWrite, int32_t depthTest, float height, float halfSize);
// A mesh again with the depth-of-field material in place of each part's own (depth writes on,
// depth test less-or-equal), in the pass group of the bone weights its vertices carry. A part
// stays hidden where its visibility flag is 0 (null: every part shown), or, for a model's mesh,
// where the node's material of the part is hidden.
struct MATRIX4;
struct MATRIX_FORMAT;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct SKELETON;
void DepthOfField_DrawMesh(SKELETON* mesh, const MATRIX_FORMAT* palette, const uint8_t* visible);
void DepthOfField_DrawModelMesh(SKELETON* mesh, const MATRIX_FORMAT* palette, const SCENE_NODE* node);
// The same, building the bone palette from the world matrices first.
void DepthOfField_DrawSkinnedMesh(SKELETON* mesh, const MATRIX4* world, const uint8_t* visible);
void DepthOfField_DrawSkinnedModelMesh(SKELETON* mesh, const MATRIX4* world, const SCENE_NODE* node);
// A node's mesh as its own draw would place it (nothing for a hidden or culled node); every node
// of an instance in order.
void DepthOfField_DrawNode(SCENE_NODE* node);
void DepthOfField_DrawModel(MODEL_INSTANCE* model);

// The scene target, reference counted.
// The scene target's surfaces follow the multisample settings: a rebuild makes them again at the
// settings' count and quality while the target stays in use (both do nothing while it is unused).
void RenderTargets_Release();
void RenderTargets_Rebuild();
void SceneTarget_Acquire();
void SceneTarget_Release();
int32_t SceneTarget_Begin();
int32_t SceneTarget_End(int32_t draw);
void SceneTarget_SetClearColor(uint32_t argb);
uint32_t SceneTarget_GetClearColor();
void SceneTarget_SetEnabled(int32_t enabled);
int32_t SceneTarget_IsEnabled();
TEXTURE_RECORD* SceneTarget_GetResolvedTexture();
TEXTURE_RECORD* SceneTarget_GetColorSurface();
TEXTURE_RECORD* SceneTarget_GetDepthSurface();
const SCENE_TARGET* SceneTarget_Get();
