// Writes the replay camera presets in their stored form: the 26 placeholder shot records of the
// action replay's camera 0, as the sample game folder's shared archive holds them.
#pragma once

#include <cstdint>
#include <vector>

struct REPLAY_CAM_PRESET_ROW {
    int32_t eyeMode;
    int32_t keepEye;
    int32_t springs;  // 0 A, 1 B, 2 C
    int32_t hook;     // 0 none, 1 to 6 the hooks A to F
    float targetOffset[3];
    float lens;
    float eye[4];
};

// The placeholder table, one row a preset.
std::vector<REPLAY_CAM_PRESET_ROW> ReplayCamWriter_SampleRows();
std::vector<uint8_t> ReplayCamWriter_Write(const std::vector<REPLAY_CAM_PRESET_ROW>& rows);
// The sample table in stored form.
std::vector<uint8_t> ReplayCamWriter_Sample();
