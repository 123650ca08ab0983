// Layout drawing: the walk of a bound layout's element tree in one of three passes, flat or
// perspective projections set up per layout, scene elements drawn with their text fields and
// markers while the layout's callbacks run, render-target layouts drawn off screen by the
// renderer's end-of-frame hook into sixteen named target slots, and the pointer's hit test against
// pickable text fields.
#pragma once

#include <cstdint>

#include "common/code/menus/layout.h"
#include "gfx/cmdlist.h"
#include "gfx/texture.h"

struct CAMERA_VIEW;
struct MENU_CONTROLLER;
struct MODEL_CAMERA;
struct LAYOUT_NODE_CONTEXT;

enum : int32_t {
    LAYOUT_PASS_TARGET = 0,       // layouts with a render target draw their elements
    LAYOUT_PASS_SCREEN = 1,       // layouts without one
    LAYOUT_PASS_CAMERA_VIEW = 2,  // perspective layouts without one, through a named camera
    LAYOUT_TARGET_SLOTS = 16,
    LAYOUT_TEXT_CHARS = 2048,  // a callback's text is cut to this
};

constexpr NAME_HASH LAYOUT_SCREEN_TARGET = 0xDF4C6130u;  // "screen": the back buffer
constexpr uint32_t LAYOUT_TARGET_DEPTH_FORMAT = 75;

// One render-target slot; the "screen" slot stands for the back buffer and owns nothing.
struct LAYOUT_TARGET {
    NAME_HASH name;  // 0: free
    int32_t colourOwned;
    int32_t depthOwned;
    TEXTURE_RECORD depth;
    TEXTURE_RECORD colour;  // also the texture materials show
    int32_t aspect;         // non-zero: 4:3 or 16:9 by the display
    int32_t extraMips;
    int32_t width, height;
    int32_t external;
    int32_t begun;
    int32_t pendingClear;
    int32_t active;
    int32_t refused;  // a size the device cannot make was reported once
    int32_t used;     // a layout drew into it since the last Target_ReleaseUnused
    COMMAND_LIST* savedList;
    RENDER_TARGET_BLOCK savedTargets;
};

// Root := layout; the screen pass, not nested, no offset. A null controller is the main one's.
void Layout_Draw(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller);
// The screen pass inside the caller's view (the current view is neither replaced nor restored).
void Layout_DrawNested(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller, const VECTOR4* offset);
void Layout_DrawTree(LAYOUT_INSTANCE* layout, LAYOUT_TARGET* view, const VECTOR4* offset, int32_t nested,
                     MENU_CONTROLLER* controller, int32_t pass);
// The renderer's end-of-frame hook: every layout waiting in the target-pass list is drawn in the
// target pass and leaves the list.
void Layout_TargetPassHook();
// The pass and camera-view name of the draw running now (for callbacks).
int32_t Layout_GetCurrentPass();
NAME_HASH Layout_GetCameraViewName();

// The "screen" slot sized to the back buffer.
LAYOUT_TARGET* Layout_GetScreenView();
// The pixel-aspect factor of the display mode's first word (0.90909094 for 0, 1.0925926 for 1,
// 1 otherwise) and the flat aspect of a slot.
float Layout_GetPixelAspect();
float Layout_GetAspect(const LAYOUT_TARGET* slot);
void Layout_SetupScreenProjection(CAMERA_VIEW* view, LAYOUT_TARGET* slot, const VECTOR4* offset);
// The camera part alone (the eye and axes of the camera, or the view's own without one).
void Layout_SetupPerspectiveCamera(CAMERA_VIEW* view, LAYOUT_TARGET* slot, const VECTOR4* offset, MODEL_CAMERA* camera);
void Layout_SetupPerspective(CAMERA_VIEW* view, LAYOUT_TARGET* slot, const VECTOR4* offset, MODEL_CAMERA* camera,
                             float nearValue, float farValue);

LAYOUT_TARGET* Target_Find(NAME_HASH name);
// Null when all sixteen slots are taken by other names.
LAYOUT_TARGET* Target_FindOrCreate(NAME_HASH name);
// 1 when the slot has the size (surfaces made as needed); 0, with one warning, for a height or
// width of 0 or a size beyond the device's.
int32_t Target_Configure(LAYOUT_TARGET* slot, int32_t width, int32_t height, int32_t extraMips, uint32_t format,
                         int32_t aspect);
void Target_Begin(LAYOUT_TARGET* slot);
void Target_ClearIfPending(LAYOUT_TARGET* slot);
void Target_End(LAYOUT_TARGET* slot, int32_t finish);
void Target_Release(LAYOUT_TARGET* slot);
void Target_ReleaseAll();
// Releases every slot no layout drew into since the previous call (a slot made since counts as
// drawn into); the "screen" slot and external slots are kept. The count released.
int32_t Target_ReleaseUnused();
TEXTURE_RECORD* Target_GetTexture(LAYOUT_TARGET* slot);
// The named target (by Hash_Wide of the name) is drawn again the next time its layout draws; a
// target never drawn yet is drawn on its first draw anyway, so an unknown name does nothing.
void MenuRenderTarget_Invalidate(const char16_t* name);
// The largest side a target may have (the device's texture limit).
int32_t Target_MaxSize();
// An object callback: the object's material shows the named target's texture in the sampler
// named by the second word of the user record, and is switched on.
void Layout_ShowTargetOnMaterial(void* arguments);
// 1 when every header of the stored layout with a target has a size the device can make, else 0
// with the reason (the stored layout must have passed Layout_Check).
int32_t Layout_CheckTargets(const uint8_t* block, uint32_t size, const char** error);
