// The fly-through camera: random camera paths of an arena model played behind the pause pages
// that ask for it. A path's duration is the number its name ends in.
#pragma once

#include <cstdint>

#include "gfx/view.h"

struct MENU_CONTROLLER;
struct MODEL_INSTANCE;

enum : uint32_t {
    FLYTHROUGH_MODEL_SPECIAL = 0x0B2D3CBCu,
    FLYTHROUGH_MODEL_OUTDOOR = 0x1AB5DA79u,
    FLYTHROUGH_MODEL_ARENA = 0xA898BE43u,
    FLYTHROUGH_MODEL_TYPE = 0xE26C9B5Du,
    FLYTHROUGH_MODEL_PLAYING = 0x1u,  // bits of the model's flags word
    FLYTHROUGH_MODEL_WRAPPED = 0x2u,  // set by the model when its time wraps
};

struct FLYTHROUGH_STATE {
    MODEL_INSTANCE* model;
    int32_t path;
    int32_t lastPath;  // paths - 1
    float duration;
    CAMERA_VIEW view;
};

FLYTHROUGH_STATE* FlyThrough_Get();
// Looks the game's fly-through model up in the loaded arena resources and starts on it.
void FlyThrough_Start();
void FlyThrough_StartOn(MODEL_INSTANCE* model);
// The model's name key for this game.
uint32_t FlyThrough_ModelName();
// Duration of the path: the number its name ends in; 0 without a model, past the last path or
// for a name that ends in no digit.
float FlyThrough_PathDuration(int32_t index, MODEL_INSTANCE* model);
void FlyThrough_Update(MENU_CONTROLLER* controller);
void FlyThrough_Draw();
void FlyThrough_Forget();
