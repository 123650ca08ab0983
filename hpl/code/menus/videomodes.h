// The display modes the video screens list: per adapter (at most 4) the acceptable modes by size
// (at most 32), each with its refresh rates (at most 6) and their colour depths (at most 2), and
// per adapter which multisample counts 0..16 the device supports full screen and windowed. The
// table is rebuilt from the device on every entry to a video screen; surplus modes, rates and
// depths are not listed.
#pragma once

#include <cstdint>

struct DISPLAY_MODE;

enum : int32_t {
    VIDEO_MAX_ADAPTERS = 4,
    VIDEO_MAX_MODES = 32,
    VIDEO_MAX_RATES = 6,
    VIDEO_MAX_DEPTHS = 2,
    VIDEO_MULTISAMPLE_ROWS = 17,  // counts 0..16
    VIDEO_MIN_WIDTH = 600,
    VIDEO_MIN_HEIGHT = 400,
    VIDEO_TEXTURE_SIZES = 3,
};

inline constexpr int32_t VIDEO_TEXTURE_SIZE[VIDEO_TEXTURE_SIZES] = {256, 512, 4096};

struct VIDEO_REFRESH {
    int32_t rate;
    int32_t depthCount;
    int32_t depths[VIDEO_MAX_DEPTHS];  // bits per pixel: colour and alpha bits
};
struct VIDEO_MODE {
    int32_t width, height;
    int32_t rateCount;
    VIDEO_REFRESH rates[VIDEO_MAX_RATES];
};
static_assert(sizeof(VIDEO_MODE) == 27 * 4);
struct VIDEO_MULTISAMPLE {
    int32_t fullScreen, windowed;                // supported
    int32_t fullScreenLevels, windowedLevels;  // quality levels
};
struct VIDEO_ADAPTER {
    int32_t modeCount;
    VIDEO_MODE modes[VIDEO_MAX_MODES];
    VIDEO_MULTISAMPLE multisample[VIDEO_MULTISAMPLE_ROWS];
};
struct DISPLAY_MODE_TABLE {
    int32_t adapterCount;
    VIDEO_ADAPTER adapters[VIDEO_MAX_ADAPTERS];
};

// Rejects modes narrower than 600 or lower than 400 pixels and below 8 bits a colour channel.
int32_t Display_IsModeAcceptable(const DISPLAY_MODE* mode);
void VideoModes_Clear(DISPLAY_MODE_TABLE* table, int32_t adapterCount);
// Adds one device mode of an adapter; 0 when it is not acceptable or the table has no room.
int32_t VideoModes_Add(DISPLAY_MODE_TABLE* table, int32_t adapter, const DISPLAY_MODE* mode);
// The mode record of a size on an adapter; -1 for none.
int32_t VideoModes_Find(const DISPLAY_MODE_TABLE* table, int32_t adapter, int32_t width, int32_t height);
// The mode of an adapter nearest a size: a later mode replaces the best so far when it is at
// least as close in both width and height.
int32_t VideoModes_Nearest(const DISPLAY_MODE_TABLE* table, int32_t adapter, int32_t width, int32_t height);
// A refresh rate the mode lacks becomes its first; a depth the rate lacks becomes its first.
int32_t VideoModes_ValidRate(const VIDEO_MODE* mode, int32_t rate);
int32_t VideoModes_ValidDepth(const VIDEO_MODE* mode, int32_t rate, int32_t depth);
// The next (up) or previous multisample count the adapter supports in the window mode: 1 is never
// chosen, 16 wraps to 0 and 0 back to 16; the count itself when nothing else is supported.
int32_t VideoModes_StepMultisample(const VIDEO_ADAPTER* adapter, int32_t count, int32_t windowed, int32_t up);
// A quality level outside the count's levels (or any level with no multisampling) becomes 0.
int32_t VideoModes_ValidQuality(const VIDEO_ADAPTER* adapter, int32_t count, int32_t windowed, int32_t quality);
// The texture-size index of a limit in texels; 2 for a size not in the table.
int32_t VideoModes_TextureIndex(int32_t texels);
