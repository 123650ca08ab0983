// The two sides' overlay colour styles: a style index per side and the preset colours it brings,
// which the score bug, banners and captions tint their team panels with. The game's set-up picks
// them (the street style for both sides of an offline street game, else the set-up's choices).
#pragma once

#include <cstdint>

enum : int32_t {
    OVERLAY_STYLES = 32,
    OVERLAY_STREET_STYLE = 30,
};

struct OVERLAY_STYLE_COLOURS {
    uint32_t primary;    // ARGB, the panel
    uint32_t secondary;  // ARGB, its text and trim
};
static_assert(sizeof(OVERLAY_STYLE_COLOURS) == 8);

struct OVERLAY_SIDE_STYLE {
    int32_t style;
    OVERLAY_STYLE_COLOURS colours;
};

// A style outside 0 to 31 (a stored setting) is held to the range; a side other than 0 or 1 is
// refused.
void Overlay_SetSideStyle(int32_t side, int32_t style);
// Side 0 home, 1 away; any other side reads the home side.
const OVERLAY_SIDE_STYLE* Overlay_GetSideStyle(int32_t side);
const OVERLAY_STYLE_COLOURS* Overlay_GetStylePreset(int32_t style);  // held to the range
void Overlay_ResetSideStyles();  // both sides back to style 0
