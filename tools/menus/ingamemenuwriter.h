// The in-game menus' layouts, each element over a small plain scene whose text fields carry the
// names the screens bind by hash: "cameramenu" (the header, the highlight bar and seven rows with
// their label, value, slider and button fields), "scoringsummary_shotchart" (the chart's panel
// and the page's arrows) "instantreplay", "playbook_off", "playbook_def", "play_designer_ui_info", the practice menus' "playpractice_main" and four
// "playpractice_*" lists, the practice help bar "help_bar_pp", and the tutorial screens' "practice_tutorials" and "tutorial", the VIP screens' "vip_main", nine "vip_*" pages, "vip_teamassign", "vip_avatarassign" and the plain "default_layout". The front-end and the game's data archives both
// carry them, since the screens open from either.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"

void InGameMenuWriter_AddLayouts(ARCHIVE_WRITER* writer, uint32_t dram);
