/*
 * Keeps a single capture in the global g_capture and runs it from begin to end. Capture_Begin
 * sizes and creates the texture, Capture_Draw records a resolve of the centre of a view into it,
 * and Capture_End releases it. The pending flag ties these together: without it drawing does
 * nothing, no texture is handed out and materials lose their override. The texture stands either
 * on a block of the game heap or on device memory, and the ownMemory pointer tells the end which
 * one it was.
 */
#include "common/code/shell/capture.h"
#include "common/code/overlay2/overlayscene.h"

#include "common/code/arena/fbeffects.h"

#include <cstring>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"

namespace {

CAPTURE_STATE g_capture;

CAMERA_VIEW* SourceView(CAMERA_VIEW* view) { return view != nullptr ? view : OverlayScene_GetDefaultView(); }

// A zero or negative limit is ignored: Smaller(1280, 640) is 640, but Smaller(1280, 0) stays 1280,
// so an unset viewport cannot give an empty texture.
uint32_t Smaller(uint32_t a, int32_t b) { return b > 0 && static_cast<uint32_t>(b) < a ? static_cast<uint32_t>(b) : a; }

}  // namespace

int32_t Capture_Begin(CAMERA_VIEW* view, int32_t ownMemory) {
    CAPTURE_STATE& c = g_capture;
    if (c.pending) return 0;
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    if (back == nullptr || back->width == 0 || back->height == 0) return 0;
    View_InitScreen(&c.view, nullptr);
    c.source = SourceView(view);
    uint32_t width = back->width, height = back->height;
    // Only a capture in device memory shrinks to the viewport; one with its own memory keeps the
    // back buffer's size.
    if (!ownMemory && c.source != nullptr) {
        width = Smaller(width, c.source->viewportRect[2]);
        height = Smaller(height, c.source->viewportRect[3]);
    }
    void* memory = nullptr;
    if (ownMemory) {
        uint32_t size = 0, alignment = 16;
        Texture_GetSize(CAPTURE_TEXTURE_FORMAT, width, height, 1, 1, 1, &size, &alignment, 4, nullptr);
        if (size == 0) return 0;
        memory = Main_GetGameHeap()->Alloc(size, alignment < 16 ? 16 : alignment, 0, u"capture", __LINE__);
        if (memory == nullptr) return 0;
    } else if (SceneTarget_GetResolvedTexture() == nullptr) {
        // Without memory of its own the capture lives in the device's memory beside the effects'
        // resolve texture, which exists only while the frame-buffer effects are set up: without
        // them nothing would ever be resolved into it.
        return 0;
    }
    Texture_Create(&c.texture, CAPTURE_TEXTURE_FORMAT, width, height, 1, 1, 1, memory, 4, ownMemory ? 0 : 2, nullptr, 0);
    c.ownMemory = memory;
    // A hold set before the capture began is dropped here, so a caller who wants a still picture
    // sets it after Begin.
    c.hold = 0;
    c.resolves = 0;
    c.pending = 1;
    return 1;
}

// Each call that is not held copies again over the same texture, so the capture follows the view
// until Capture_SetHold freezes it.
void Capture_Draw(CAMERA_VIEW* view) {
    CAPTURE_STATE& c = g_capture;
    if (!c.pending || c.hold) return;
    CAMERA_VIEW* source = SourceView(view);
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    COMMAND_LIST* list = slot != nullptr ? CmdList_FindById(slot, CMDLIST_ID_MAIN) : nullptr;
    if (source == nullptr || list == nullptr) return;
    const int32_t w = c.texture.width;
    const int32_t h = c.texture.height;
    // Centres the texture's size in the viewport: a 640x360 texture in a 1280x720 viewport copies
    // from (320, 180) to (960, 540).
    const int32_t x = (source->viewportRect[2] - w) / 2;
    const int32_t y = (source->viewportRect[3] - h) / 2;
    const HostGfxRect rect = {x, y, x + w, y + h};
    CmdList_Resolve(list, 0, &c.texture, 0, 0, 0, &rect, nullptr, nullptr);
    ++c.resolves;
    c.lastRect[0] = rect.left;
    c.lastRect[1] = rect.top;
    c.lastRect[2] = rect.right;
    c.lastRect[3] = rect.bottom;
}

int32_t Capture_End() {
    CAPTURE_STATE& c = g_capture;
    if (!c.pending) return 0;
    // The texture goes first because it stands on the memory freed next.
    Texture_Release(&c.texture);
    if (c.ownMemory != nullptr) {
        Main_GetGameHeap()->Free(c.ownMemory, u"capture", __LINE__);
        c.ownMemory = nullptr;
    }
    c.pending = 0;
    return 1;
}

int32_t Capture_IsPending() { return g_capture.pending; }
TEXTURE_RECORD* Capture_GetTexture() { return g_capture.pending ? &g_capture.texture : nullptr; }
const CAPTURE_STATE* Capture_GetState() { return &g_capture; }
void Capture_SetHold(int32_t hold) { g_capture.hold = hold; }

void Capture_SetMaterialTexture(MATERIAL_INSTANCE* instance) {
    if (instance == nullptr) return;
    if (!g_capture.pending) {
        instance->textureOverride = 0;
        return;
    }
    instance->textureOverride = -1;
    if (instance->material != nullptr) Material_BindTexture(instance->material, &g_capture.texture, CAPTURE_SAMPLER_HASH);
}

void Capture_SetModelMaterialTexture(MODEL_MATERIAL_SLOT* record) {
    if (record != nullptr) Capture_SetMaterialTexture(record->instance);
}
