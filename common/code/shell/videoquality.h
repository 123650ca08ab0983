// The rendering quality the numbered video settings choose: the shader flags from the shader
// detail and floor reflection settings, and the crowd's detail, applied at start-up after the
// settings file is read and again whenever the video screens change them.
#pragma once

#include <cstdint>

enum : int32_t {
    VIDEO_SETTING_FLOOR_REFLECTION = 11,
    VIDEO_SETTING_CROWD_DETAIL = 12,
    VIDEO_SETTING_SHADER_DETAIL = 13,
};

void Video_ApplyShaderFlags();
void Video_ApplyQualitySettings();
