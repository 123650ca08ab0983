// Overlay reference records: an overlay (a layout shown by the overlay system) named by its
// layout id, with an optional sound cue, a parameter block copied into the overlay when it
// starts, and the cached end time of its timeline.
#pragma once

#include <cstdint>

#include "common/code/overlay2/overlaymanager.h"

constexpr float RESOURCE_REF_END_UNKNOWN = -3.4028235e38f;
constexpr uint32_t RESOURCE_REF_LAYOUT_TYPE = 0x86A1AC9Eu;

struct RESOURCE_REF {
    uint32_t layoutId;    // 0: none
    const char16_t* cue;  // not owned
    float value;
    float endTime;  // RESOURCE_REF_END_UNKNOWN until looked up
    OVERLAY_PARAMS params;
};

void ResourceRef_Clear(RESOURCE_REF* ref);
void ResourceRef_Init(RESOURCE_REF* ref, const char16_t* cue, uint32_t layoutId, float value);
void ResourceRef_Reset(RESOURCE_REF* ref);
void ResourceRef_Play(RESOURCE_REF* ref);
OVERLAY_ELEMENT* ResourceRef_Find(const RESOURCE_REF* ref);
void ResourceRef_Stop(RESOURCE_REF* ref);
int32_t ResourceRef_IsMissing(const RESOURCE_REF* ref);
float ResourceRef_GetEndTime(RESOURCE_REF* ref);
float ResourceRef_GetLength(const RESOURCE_REF* ref);
float ResourceRef_GetRemaining(RESOURCE_REF* ref);
int32_t ResourceRef_IsDone(RESOURCE_REF* ref);
// The init sequence's hook of the module: nothing to do.
void ResourceRef_Hook();
