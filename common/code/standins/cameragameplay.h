// Stand-ins: the gameplay camera behaviour that every position stage holds, its tuning
// modifiers and the camera selection. The behaviour keeps the output block its start leaves (a
// 30 mm lens on the court's centre from 1 cm away) unless a test writes it; its update hands the
// block to the pipeline state as the real one does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct CAMERA_STATE;

// What the behaviour proposes each frame: the position stage takes eye and up, the focus takes
// target and velocity (subject code 2), the lens the focal length (its mode 3).
struct alignas(16) CAMERA_GAMEPLAY_OUTPUT {
    alignas(16) VECTOR4 target;
    alignas(16) VECTOR4 targetVelocity;
    alignas(16) VECTOR4 eye;
    alignas(16) VECTOR4 up;
    float focalLength;
};

class CAMERA_GAMEPLAY {
public:
    // The output block to its start values, then the user's current camera type.
    void Begin();
    void Snap();
    // Copies the output eye, target and velocity into out.
    void Update(const CAMERA_STATE* in, CAMERA_STATE* out, float dt);

    int32_t cameraType;  // 0 to 18
    int32_t behaviour;   // 0 to 7
    int32_t snap;
    CAMERA_GAMEPLAY_OUTPUT output;
};

// Stores the type (recorded with it).
void CameraGameplay_SetType(CAMERA_GAMEPLAY* behaviour, int32_t type);

// A tuning modifier record (a position constraint uses it bare).
struct CAMERA_MODIFIER {
    int32_t enabled;
    int32_t operation;
    int32_t componentA;
    float lowA, highA;
    int32_t componentB;
    float lowB, highB;
    int32_t outputComponent;
    float curve[3];
};
static_assert(sizeof(CAMERA_MODIFIER) == 48);
// Records the call; the output is left as it is.
void CameraModifier_Apply(const CAMERA_MODIFIER* modifier, const VECTOR4* input, VECTOR4* output);

// Camera selection: the live types chosen at a game's start, the type every restart uses (the set
// answer, else 0), the per-frame auto-cycle and the end of a game.
void CameraSelect_InitForGame();
int32_t CameraSelect_GetCurrentType();
void CameraSelect_UpdateAutoCycle();
void CameraSelect_ClearForGame();
