// The two video screens: the display mode (adapter, resolution, refresh rate, colour depth, window
// mode, vertical sync) and the rendering quality (anti-aliasing and its quality, crowd, player and
// sideline detail, shaders, texture size, depth of field, floor reflection). Their values are the
// numbered settings of the settings file; quality changes take effect at once, a display-mode
// change is applied on leaving the first screen behind a question and a 15-second keep-or-revert
// countdown, and is written to the settings file only once kept.
#pragma once

#include <cstdint>

#include "hpl/code/menus/videomodes.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    VIDEOSETTINGS_BASIC_ROWS = 6,
    VIDEOSETTINGS_ADVANCED_ROWS = 9,
    VIDEOSETTINGS_KEEP_SECONDS = 15,
    VIDEOSETTINGS_ANSWER_KEEP = 1,
    VIDEOSETTINGS_ANSWER_REVERT = 0,
};

// Rows of the two screens.
enum : int32_t {
    VIDEO_ROW_ADAPTER = 0,
    VIDEO_ROW_RESOLUTION,
    VIDEO_ROW_REFRESH_RATE,
    VIDEO_ROW_COLOUR_DEPTH,
    VIDEO_ROW_WINDOW_MODE,
    VIDEO_ROW_VSYNC,
};
enum : int32_t {
    VIDEO_ROW_MULTISAMPLE = 0,
    VIDEO_ROW_MULTISAMPLE_QUALITY,
    VIDEO_ROW_CROWD_DETAIL,
    VIDEO_ROW_PLAYER_DETAIL,
    VIDEO_ROW_SIDELINE,
    VIDEO_ROW_SHADER_DETAIL,
    VIDEO_ROW_TEXTURE_SIZE,
    VIDEO_ROW_DEPTH_OF_FIELD,
    VIDEO_ROW_FLOOR_REFLECTION,
};

// Texts: row labels (basic rows, then advanced) and the values, questions and messages.
enum : uint32_t {
    VIDEOSETTINGS_TEXT_LABEL0 = 0x56494400u,
    VIDEOSETTINGS_TEXT0 = 0x56495600u,
};
constexpr uint32_t VideoSettings_Label(uint32_t n) { return VIDEOSETTINGS_TEXT_LABEL0 + 2u * n + 1u; }
constexpr uint32_t VideoSettings_Text(uint32_t n) { return VIDEOSETTINGS_TEXT0 + 2u * n + 1u; }
enum : uint32_t {
    VIDEO_TEXT_ADAPTER = 0,        // "Adapter {0}"
    VIDEO_TEXT_RESOLUTION,         // "{0} x {1}"
    VIDEO_TEXT_NONE,
    VIDEO_TEXT_RATE,               // "{0} Hz"
    VIDEO_TEXT_DEPTH,              // "{0}-bit"
    VIDEO_TEXT_OFF,
    VIDEO_TEXT_SAMPLES,            // "{0}x"
    VIDEO_TEXT_QUALITY,            // "Level {0}"
    VIDEO_TEXT_ASK_APPLY,
    VIDEO_TEXT_ASK_ADAPTER,
    VIDEO_TEXT_NO_MODE,
    VIDEO_TEXT_KEEP_SECONDS,       // "... {0} seconds"
    VIDEO_TEXT_KEEP_ONE_SECOND,
    VIDEO_TEXT_KEEP,
    VIDEO_TEXT_REVERT,
    VIDEO_TEXT_SAVED,
    VIDEO_TEXT_NOT_SAVED,
    VIDEO_TEXT_TEXTURE_RESTART,
    VIDEO_TEXT_CROWD0,             // three crowd levels
    VIDEO_TEXT_PLAYER0 = VIDEO_TEXT_CROWD0 + 3,     // four player levels
    VIDEO_TEXT_SIDELINE0 = VIDEO_TEXT_PLAYER0 + 4,  // three sideline levels
    VIDEO_TEXT_SHADER0 = VIDEO_TEXT_SIDELINE0 + 3,  // two shader levels
    VIDEO_TEXT_TEXTURE0 = VIDEO_TEXT_SHADER0 + 2,   // the three sizes
    VIDEO_TEXT_COUNT = VIDEO_TEXT_TEXTURE0 + 3,
};

struct VIDEO_SELECTION {
    int32_t adapter;  // among the adapters with modes
    int32_t mode;     // the mode record within it
    int32_t rate;
    int32_t depth;
    int32_t windowed;
    int32_t vsync;
    int32_t textureIndex;  // 0..2: 256, 512, 4096 texels
    int32_t textureChanged;
    float secondsLeft;  // of the keep-or-revert countdown
};

DISPLAY_MODE_TABLE* VideoSettings_GetTable();
VIDEO_SELECTION* VideoSettings_GetSelection();
// Entry to either screen: the table from the device's modes and multisample support, then the
// selection from the mode in use.
void VideoSettings_BuildTable();
void VideoSettings_ReadCurrent();
// 1 when the selection differs from the mode in use.
int32_t VideoSettings_IsChanged();
// Leaving the display screen: asks, switches, counts down, writes. 1 when the settings file was
// written.
int32_t VideoSettings_ApplyDisplayMode(MENU_CONTROLLER* menu);
// Leaving the quality screen: the restart notice after a texture-size change, then the file.
void VideoSettings_LeaveAdvanced(MENU_CONTROLLER* menu);
// The numbered display settings from the selection, in the order they are written.
void VideoSettings_WriteDisplaySettings();
// The settings file to the save folder; 0 when there is none or the write failed.
int32_t VideoSettings_SaveFile();

extern const MENU_DEFINITION OptionsMenu_VideoSettings;
extern const MENU_DEFINITION OptionsMenu_AdvancedVideoSettings;
