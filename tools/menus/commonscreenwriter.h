// The common screens' layouts: "teamprofile" (the away and home team cards of the controller
// assignment, each with its rating and name fields and its logo material, and the front end's
// hint panel), "controlbinding_menu" (the control binding screen's banner and list panel), and the
// jukebox's "m4_beats_playlist", "m4_beats_bio" and "m4beats_panel", "player_profiles" (the five
// profile slot cards), the trophy room's "trophy_room" and "trophyroom_loading", the save file
// screens' "memorycard" and "highlight_background", and the auto-save overlay's "autosave". Both the
// front-end archive and the game's data archive carry them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/archive/archive.h"

void CommonScreenWriter_AddLayouts(ARCHIVE_WRITER* writer, uint32_t dram);

// The sample credits, line by line (kind 1 title, 2 and 4 role and name, 3 sub-title, 5 blank, 6
// page break) with the wording of their texts; a role's text is shared by the names under it.
struct CREDITS_SAMPLE_LINE {
    int32_t kind;
    uint32_t first, second;  // text ids, 0 for none
    const char16_t* firstText;
    const char16_t* firstTextDe;
    const char16_t* secondText;  // a name reads the same in every language
};
const std::vector<CREDITS_SAMPLE_LINE>& CommonScreenWriter_CreditLines();

// "trophyroom.iff": the 40 trophy models, the locked model (each a few coloured plates over one
// material of the trophy material table) and the five trophy textures.
std::vector<uint8_t> CommonScreenWriter_TrophyRoomArchive();
