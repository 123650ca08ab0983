// The replay camera presets: the 26 shot records the action replay starts on replay camera 0,
// stored in the program's shared archive as a raw data block and bound from it by name.
//
// Stored form (little-endian): magic, count (26), then one 64-byte record a preset: eye mode,
// keep-eye flag, spring set (0 to 2), set-up hook (0 none, 1 to 6), target offset x, y, z, lens
// value, eye vector x, y, z, w, and four reserved words (0).
#pragma once

#include <cstdint>

#include "core/hash.h"

struct REPLAY_CAMERA_SHOT;
struct REPLAY_SPRING_PARAMS;
struct REPLAY_CAMERA;

constexpr uint32_t REPLAY_CAM_PRESETS_MAGIC = 0x31504352u;  // "RCP1"
constexpr uint32_t REPLAY_CAM_PRESET_BYTES = 64;
constexpr int32_t REPLAY_CAM_SPRING_SETS = 3;
constexpr int32_t REPLAY_CAM_HOOKS = 7;  // none and A to F
constexpr const char* REPLAY_CAM_PRESETS_NAME = "ReplayCameraPresets";

// The spring parameter records of the presets: A, B and C.
const REPLAY_SPRING_PARAMS* ReplayCamPresets_Springs(int32_t set);
// Reads a stored table into the preset records; 0 (and the table left as it was) for a block of
// the wrong size, magic or count, or a record out of range.
int32_t ReplayCamPresets_Load(const uint8_t* data, uint32_t size);
// Finds the table in the shared archive and loads it; reports a missing one once.
int32_t ReplayCamPresets_Bind();
void ReplayCamPresets_Clear();
// Null outside 0 to 25 and while no table is loaded.
const REPLAY_CAMERA_SHOT* ReplayCamPresets_Get(int32_t index);

// Set-up hooks A to D read the replayed play and reset the court's replay state: the court fills
// them (basketball/code/replaycamhooks.h); an empty one sets nothing up.
struct REPLAY_CAM_COURT_HOOKS {
    void (*hooks[4])(REPLAY_CAMERA* camera);
};
REPLAY_CAM_COURT_HOOKS* ReplayCamPresets_GetCourtHooks();  // the live record the court writes into
