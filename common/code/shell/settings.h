// The 30 numbered settings: defaults, the settings file "Config.cfg" on the save device (read
// with exact token rules, written one "NAME = value" line a setting), their checks, and their
// application to the renderer and the system.
#pragma once

#include <cstdint>

enum SETTING : int32_t {
    SETTING_VIDEO_ADAPTERINDEX,
    SETTING_VIDEO_WIDTH,
    SETTING_VIDEO_HEIGHT,
    SETTING_VIDEO_COLORDEPTH,
    SETTING_VIDEO_VSYNC,
    SETTING_VIDEO_REFRESHRATE,
    SETTING_VIDEO_WINDOWMODE,
    SETTING_VIDEO_MSAA,
    SETTING_VIDEO_MSAAQUALITY,
    SETTING_VIDEO_MAXTEXTURESIZE,
    SETTING_VIDEO_DEPTHOFFIELD,
    SETTING_VIDEO_FLOORREFLECTION,
    SETTING_VIDEO_CROWDDETAIL,
    SETTING_VIDEO_SHADERDETAIL,
    SETTING_VIDEO_PLAYERLOD,
    SETTING_VIDEO_SIDELINECHARACTER,
    SETTING_MAIN_LOGICAL_THREAD,
    SETTING_GPU_LOGICAL_THREAD,
    SETTING_STALL_CPU_ON_END_FRAME,
    SETTING_LIMIT_FLIP_QUEUE_LENGTH,
    SETTING_LIMIT_FLIP_QUEUE_LENGTH_SLEEP,
    SETTING_STICKYKEY,
    SETTING_TOGGLEKEY,
    SETTING_FILTERKEY,
    SETTING_ACCESSIBILITYKEY_SAVED,
    SETTING_LANGUAGE,
    SETTING_CLOTH_LOGICAL_THREAD_0,
    SETTING_CLOTH_LOGICAL_THREAD_1,
    SETTING_CLOTH_LOGICAL_THREAD_2,
    SETTING_CLOTH_LOGICAL_THREAD_3,
    SETTING_COUNT
};

enum : uint32_t {
    SETTINGS_READ_BUFFER = 1024,
    SETTINGS_TOKEN_CAPACITY = 256,
};

// The setting's key in the file.
const char* Settings_GetName(int32_t n);

// All 30 defaults: the table, the processors from the process's affinity mask and the
// storefront client's language when the key store holds it.
void Main_SetDefaultSettings();
void Settings_SetDefault(int32_t n, int32_t value);
int32_t Settings_GetDefault(int32_t n);
// Numbers outside 0..29 read 0 and change nothing.
int32_t Settings_GetValue(int32_t n);
void Settings_SetValue(int32_t n, int32_t value);
int32_t Settings_IsPresent(int32_t n);
void Settings_ResetToDefaults();
// 1 when the last read of the file succeeded.
int32_t Settings_IsLoaded();

// "SAVES:Config.cfg", cut to the buffer (size in characters, terminator included).
void Settings_GetPath(char16_t* buffer, uint32_t size);
// A null path means "Config.cfg" on the default device.
void Settings_DeleteFile(const char16_t* path);
int32_t Settings_Load(const char16_t* path);
// 1 once every line is written; on failure the file as it was stays.
int32_t Settings_Save(const char16_t* path);
void Settings_Validate();

void Settings_Apply();
void Settings_ReadBack();
void Settings_PrepareForSave();

// The processor assignment from an affinity mask (mask 0 gives the single-processor answer).
void Settings_AssignProcessors(uint32_t mask, int32_t out[6]);
// The storefront language value as the language setting takes it: first letter upper case,
// the rest lower case, then hashed; the text is changed in place.
uint32_t Settings_HashStorefrontLanguage(char16_t* text);
