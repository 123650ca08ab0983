#include "common/code/standins/menuengine.h"

#include "common/code/standins/standin.h"

namespace {

enum : int32_t { LAYOUT_ELEMENTS = 32 };

struct LAYOUT_ELEMENT_STANDIN {
    uint32_t hash;
    float values[4];
    float time;
    int32_t visible;
    LAYOUT_TEXT_CALLBACK callback;
};

struct LAYOUT_STANDIN {
    LAYOUT_ELEMENT_STANDIN elements[LAYOUT_ELEMENTS];
    int32_t count;
};

LAYOUT_STANDIN g_layout;

LAYOUT_ELEMENT_STANDIN* Element(uint32_t hash, bool make) {
    for (int32_t i = 0; i < g_layout.count; ++i) {
        if (g_layout.elements[i].hash == hash) return &g_layout.elements[i];
    }
    if (!make || g_layout.count >= LAYOUT_ELEMENTS) return nullptr;
    LAYOUT_ELEMENT_STANDIN& e = g_layout.elements[g_layout.count++];
    e = LAYOUT_ELEMENT_STANDIN{hash, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, -1, nullptr};
    return &e;
}

}  // namespace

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

void* Osk_GetLayoutResource() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(void*);
}

float* Layout_FindElementValues(void*, uint32_t hash) {
    LAYOUT_ELEMENT_STANDIN* e = Element(hash, true);
    return e != nullptr ? e->values : nullptr;
}

void Layout_SetElementTime(void* instance, uint32_t hash, float time) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance), static_cast<intptr_t>(hash), StandIn_FloatWord(time));
    if (LAYOUT_ELEMENT_STANDIN* e = Element(hash, true)) e->time = time;
}

void Layout_SetItemVisible(void* instance, uint32_t hash, int32_t visible) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance), static_cast<intptr_t>(hash), visible);
    if (LAYOUT_ELEMENT_STANDIN* e = Element(hash, true)) e->visible = visible;
}

void Layout_SetTextCallback(void* instance, uint32_t hash, LAYOUT_TEXT_CALLBACK callback) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(instance), static_cast<intptr_t>(hash));
    if (LAYOUT_ELEMENT_STANDIN* e = Element(hash, true)) e->callback = callback;
}

int32_t LayoutStandIn_GetVisible(uint32_t hash) {
    const LAYOUT_ELEMENT_STANDIN* e = Element(hash, false);
    return e != nullptr ? e->visible : -1;
}

float LayoutStandIn_GetTime(uint32_t hash) {
    const LAYOUT_ELEMENT_STANDIN* e = Element(hash, false);
    return e != nullptr ? e->time : 0.0f;
}

LAYOUT_TEXT_CALLBACK LayoutStandIn_GetTextCallback(uint32_t hash) {
    const LAYOUT_ELEMENT_STANDIN* e = Element(hash, false);
    return e != nullptr ? e->callback : nullptr;
}

void LayoutStandIn_ResetElements() { g_layout = LAYOUT_STANDIN{}; }
