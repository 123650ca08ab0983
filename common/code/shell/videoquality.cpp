/*
 * Turns stored setting values into renderer and crowd state, reading them afresh on each call and
 * keeping no copy, so a changed setting shows only after one of these functions runs again.
 */
#include "common/code/shell/videoquality.h"

#include "common/code/arena/crowdscene.h"
#include "common/code/shell/settings.h"
#include "gfx/shaderflags.h"

void Video_ApplyShaderFlags()
{
    const uint32_t detail = Settings_GetValue(VIDEO_SETTING_SHADER_DETAIL) != 0 ? GFX_SHADER_DETAIL_FULL : GFX_SHADER_DETAIL_REDUCED;
    const uint32_t reflection =
        Settings_GetValue(VIDEO_SETTING_FLOOR_REFLECTION) != 0 ? GFX_SHADER_REFLECTION_ON : GFX_SHADER_REFLECTION_OFF;
    Gfx_SetShaderFlags(detail | reflection);
}

void Video_ApplyQualitySettings()
{
    CrowdScene_SetDetail(Settings_GetValue(VIDEO_SETTING_CROWD_DETAIL));
    Video_ApplyShaderFlags();
}
