// The sample title page's picture: the league's wordmark beside a basketball on a lit night-blue
// backdrop with faint court lines, and a dark band across the lower part where the page's prompt
// blinks. Written once at build time; the letters are the build's typeface, rasterised here.
#pragma once

#include <cstdint>
#include <vector>

// The picture spans the page's 16:9 screen of 480 lines (x -430..430, y -240..240, y up).
constexpr uint16_t TITLE_PICTURE_WIDTH = 1024;
constexpr uint16_t TITLE_PICTURE_HEIGHT = 512;
constexpr float TITLE_PICTURE_HALF_WIDTH = 430.0f;
constexpr float TITLE_PICTURE_HALF_HEIGHT = 240.0f;
// The prompt's band (screen units, y up): the prompt's line at 13/16 of the screen lies inside it.
constexpr float TITLE_PICTURE_BAND_TOP = -136.0f;
constexpr float TITLE_PICTURE_BAND_BOTTOM = -176.0f;

// Top row first, 0xAARRGGBB texels; empty when the typeface cannot be read.
std::vector<uint32_t> TitlePicture_Texels();
