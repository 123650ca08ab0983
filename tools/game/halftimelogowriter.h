// The halftime sponsor logo for the sample folder's halftime data set: a plate with the sponsor's
// bands that slide across it, seen from a wide and a close camera.
#pragma once

#include <cstdint>

#include "tools/scene/scene.h"

class ARCHIVE_WRITER;

inline constexpr const char16_t* HALFTIMELOGO_SET = u"halftime";
inline constexpr const char16_t* HALFTIMELOGO_SCENE = u"halftime_logo";
inline constexpr const char16_t* HALFTIMELOGO_CAMERAS[2] = {u"logo_wide", u"logo_close"};
inline constexpr float HALFTIMELOGO_SECONDS = 6.0f;

SCENE_DESC HalftimeLogoWriter_Scene();
void HalftimeLogoWriter_AddLogo(ARCHIVE_WRITER* writer, uint32_t dram);
