/*
 * Plays, finds, stops and times an overlay through a small record that holds its layout id rather
 * than a pointer to the running element. Each query looks the element up again by that id, so an
 * overlay that has gone shows up as a null result. Times come from the first scene element of the
 * layout, and the end time is cached in the record once it is found.
 */
#include "common/code/shell/resourceref.h"

#include <cstring>

#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "gfx/model.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kPlayList = 2;

LAYOUT_SCENE_ELEMENT* FirstSceneElement(uint32_t layoutId) {
    if (layoutId == 0) return nullptr;
    void* layout = Resource_Query(Resource_GetGlobal(), 0,
                                  RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, layoutId, RESOURCE_REF_LAYOUT_TYPE, nullptr, 0});
    return Layout_GetFirstSceneElement(static_cast<LAYOUT_INSTANCE*>(layout));
}

// The element's start and end: its run times once bound; before it has played, its authored ones.
bool Times(const LAYOUT_SCENE_ELEMENT* scene, float* start, float* end) {
    if (scene == nullptr) return false;
    // Authored times are used only while no scene is bound and they form a range: 0 to 0 is
    // accepted, a negative start or an end before the start falls through to the run times.
    if (scene->scene == nullptr && scene->authoredStart >= 0.0f && scene->authoredEnd >= scene->authoredStart) {
        *start = scene->authoredStart;
        *end = scene->authoredEnd;
    } else {
        *start = scene->start;
        *end = scene->end;
    }
    return true;
}

}  // namespace

void ResourceRef_Clear(RESOURCE_REF* ref) {
    std::memset(ref, 0, sizeof(*ref));
    ref->value = 1.0f;
    ref->endTime = RESOURCE_REF_END_UNKNOWN;
}

void ResourceRef_Init(RESOURCE_REF* ref, const char16_t* cue, uint32_t layoutId, float value) {
    ref->cue = cue;
    ref->layoutId = layoutId;
    ref->value = value;
    ref->endTime = RESOURCE_REF_END_UNKNOWN;
    ref->params.count = 0;
}

// The cue pointer stays as it was, unlike in ResourceRef_Clear; with the layout id at 0,
// ResourceRef_Play then returns before it reaches the cue.
void ResourceRef_Reset(RESOURCE_REF* ref) {
    ref->value = 1.0f;
    ref->endTime = RESOURCE_REF_END_UNKNOWN;
    ref->layoutId = 0;
    OverlayParams_Clear(&ref->params);
}

void ResourceRef_Play(RESOURCE_REF* ref) {
    if (ref->layoutId == 0) return;
    OVERLAY_ELEMENT* element = Overlay_Add(kPlayList, ref->layoutId);
    if (element == nullptr) return;
    OverlayElem_SetAnimateOut(element, 1);
    OverlayParams_Copy(OverlayElem_GetParams(element), &ref->params);
    // Reached only once the overlay has been added, so a failed add makes no sound.
    if (ref->cue != nullptr) Cue_PlayByName(ref->cue);
}

OVERLAY_ELEMENT* ResourceRef_Find(const RESOURCE_REF* ref) {
    return ref->layoutId != 0 ? Overlay_Find(0, ref->layoutId) : nullptr;
}

void ResourceRef_Stop(RESOURCE_REF* ref) {
    OVERLAY_ELEMENT* element = ResourceRef_Find(ref);
    if (element != nullptr) OverlayElem_Stop(element);
}

int32_t ResourceRef_IsMissing(const RESOURCE_REF* ref) { return ResourceRef_Find(ref) == nullptr ? 1 : 0; }

// A failed lookup keeps the marker in endTime, so the next call tries again while this one answers
// 0. A found time stays cached until Clear, Init or Reset.
float ResourceRef_GetEndTime(RESOURCE_REF* ref) {
    float start, end;
    if (ref->endTime == RESOURCE_REF_END_UNKNOWN && ref->layoutId != 0 && Times(FirstSceneElement(ref->layoutId), &start, &end))
        ref->endTime = end;
    return ref->endTime == RESOURCE_REF_END_UNKNOWN ? 0.0f : ref->endTime;
}

float ResourceRef_GetLength(const RESOURCE_REF* ref) {
    float start, end;
    return Times(FirstSceneElement(ref->layoutId), &start, &end) ? end - start : 0.0f;
}

float ResourceRef_GetRemaining(RESOURCE_REF* ref) {
    OVERLAY_ELEMENT* element = ResourceRef_Find(ref);
    if (element == nullptr) return 0.0f;
    const LAYOUT_SCENE_ELEMENT* scene = Layout_GetFirstSceneElement(OverlayElem_GetLayout(element));
    if (scene == nullptr) return 0.0f;
    const float end = ResourceRef_GetEndTime(ref);
    return scene->scene != nullptr ? end - Model_GetStartTime(scene->scene) : end;
}

// No layout, no element and an inactive element all count as done. Otherwise the end is inclusive:
// with an end of 2.5, a time of 2.5 is done and 2.4 is not.
int32_t ResourceRef_IsDone(RESOURCE_REF* ref) {
    if (ref->layoutId == 0) return 1;
    OVERLAY_ELEMENT* element = ResourceRef_Find(ref);
    if (element == nullptr || !OverlayElem_IsActive(element)) return 1;
    return ResourceRef_GetEndTime(ref) <= OverlayElem_GetTime(element) ? 1 : 0;
}

void ResourceRef_Hook() {}
