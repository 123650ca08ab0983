/*
 * Gives overlay code elements and parameter blocks to work on without a running overlay system.
 * Adding and finding return the element set as the answer, and the element functions then read or
 * change its own fields and accept null. An element leaves in two steps: it is marked to animate
 * out, then the out-animation is started. The parameter block functions need a block that is not
 * null.
 */
#include "common/code/standins/overlayelems.h"

#include <cstring>

#include "common/code/standins/standin.h"

OVERLAY_ELEMENT* Overlay_Add(void* system, int32_t priorityList, uint32_t layoutId) {
    (void)system;
    STANDIN_RECORD(priorityList, static_cast<intptr_t>(layoutId));
    return STANDIN_ANSWER(OVERLAY_ELEMENT*);
}

OVERLAY_ELEMENT* Overlay_Find(void* system, uint32_t flags, uint32_t layoutId) {
    (void)system;
    STANDIN_RECORD(static_cast<intptr_t>(flags), static_cast<intptr_t>(layoutId));
    return STANDIN_ANSWER(OVERLAY_ELEMENT*);
}

CAMERA_VIEW* Overlay_GetDefaultView() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(CAMERA_VIEW*);
}

void OverlayElem_SetAnimateOut(OVERLAY_ELEMENT* element) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element));
    if (element != nullptr) element->animateOut = 1;
}

void OverlayElem_StartOut(OVERLAY_ELEMENT* element) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element));
    // An unmarked element ignores the start, and a second start changes nothing.
    if (element != nullptr && element->animateOut && !element->leaving) element->leaving = 1;
}

int32_t OverlayElem_IsActive(const OVERLAY_ELEMENT* element) {
    return element != nullptr && (element->flags & 0x2u) != 0 ? 1 : 0;
}

float OverlayElem_GetTime(const OVERLAY_ELEMENT* element) { return element != nullptr ? element->time : 0.0f; }
void* OverlayElem_GetLayout(const OVERLAY_ELEMENT* element) { return element != nullptr ? element->layout : nullptr; }
OVERLAY_PARAMS* OverlayElem_GetParams(OVERLAY_ELEMENT* element) { return element != nullptr ? &element->params : nullptr; }

// The slots keep their old keys and words; OverlayParams_Clear wipes those too.
void OverlayParams_ClearCount(OVERLAY_PARAMS* block) { block->count = 0; }

void OverlayParams_Clear(OVERLAY_PARAMS* block) { std::memset(block, 0, sizeof(*block)); }

void OverlayParams_Copy(const OVERLAY_PARAMS* from, OVERLAY_PARAMS* to) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(from), reinterpret_cast<intptr_t>(to));
    // Both counts are capped at the 8 slots, so a larger count cannot run past the arrays. With
    // source keys 5 and 7 and target keys 7 and 9, only the target's slot for 7 changes. If the
    // source repeats a key, its last slot wins.
    for (int32_t i = 0; i < from->count && i < OVERLAY_PARAM_SLOTS; ++i) {
        for (int32_t k = 0; k < to->count && k < OVERLAY_PARAM_SLOTS; ++k) {
            if (to->slots[k].key == from->slots[i].key) {
                to->slots[k].words[0] = from->slots[i].words[0];
                to->slots[k].words[1] = from->slots[i].words[1];
            }
        }
    }
}

float Overlay_GetElapsedTime(const OVERLAY_ELEMENT* element)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element));
    return element != nullptr ? element->time : 0.0f;
}
