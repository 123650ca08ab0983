// The halftime sponsor logo: a scene of its own with its own cameras, loaded by the presentation
// director, opened and closed by a screen transition with the sponsor's cue, and drawn full
// screen in place of the arena while it shows.
#pragma once

#include <cstdint>

#include "common/code/shell/resourceref.h"
#include "core/hash.h"

struct MODEL_INSTANCE;

enum : int32_t {
    HALFTIME_IDLE = 0,
    HALFTIME_LOADING = 1,
    HALFTIME_READY = 2,
    HALFTIME_OPENING = 3,
    HALFTIME_SHOWING = 4,
    HALFTIME_CLOSING = 5,
};

constexpr uint32_t HALFTIME_SCENE_TYPE = 0xE26C9B5Du;
// The sponsor wipe that opens and closes the logo.
constexpr uint32_t HALFTIME_TRANSITION = 0xB29CD92Fu;
inline constexpr const char16_t* HALFTIME_SPONSOR_CUE = u"Ambient: Halftime Sponsor Wipe";

struct HALFTIME_LOGO_STATE {
    int32_t state;
    NAME_HASH modelName;
    MODEL_INSTANCE* scene;
    int32_t camera;  // -1: none
    int32_t async;
    int32_t overlaySuspended;
    int32_t recordingOff;  // the start turned replay recording off
    int32_t holdsSet;
    RESOURCE_REF opening;
    RESOURCE_REF closing;
    RESOURCE_REF* playing;
};

// Director actions (two texts each for the loads, the camera by name).
void Halftime_Load(const char16_t* package, const char16_t* model);
void Halftime_LoadAsync(const char16_t* dataSet, const char16_t* model);
int32_t Halftime_IsNotLoaded();
// The logo's own start and end: the presentation sequences already own the plain names.
void HalftimeLogo_Start();
void HalftimeLogo_End();
void Halftime_SelectCamera(const char16_t* name);

int32_t Halftime_IsLoaded();
int32_t Halftime_IsSequenceActive();
int32_t Halftime_IsOpeningTransitionPlaying();

void Halftime_Update(float dt);
void Halftime_Draw();
void Halftime_Reset();
void Halftime_Clear();
const HALFTIME_LOGO_STATE* Halftime_GetLogo();
