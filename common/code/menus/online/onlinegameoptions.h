// The online game options' rules: which of the 38 option rows of the online match settings a
// screen hides for the settings as they stand (the game options, their read-only twin and the
// custom-match options share them), the per-frame rule that turns rows 10 to 12 off while the
// third setting word is set, and which of the match search's nine rows it hides.
#pragma once

#include <cstdint>

struct ONLINE_GAME_SETTINGS;
struct ONLINE_MATCH_SEARCH;

// 1 when the row (0 to 37) is hidden for these settings; a row outside the table is hidden.
int32_t OnlineGameOptions_IsRowHidden(int32_t row, const ONLINE_GAME_SETTINGS* settings);
// With the third setting word set, rows 10, 11 and 12 read 0.
void OnlineGameOptions_ApplyFrameRule(ONLINE_GAME_SETTINGS* settings);
// 1 when the match search's row (0 to 8) is hidden for its settings.
int32_t OnlineMatchSearch_IsRowHidden(int32_t row, const ONLINE_MATCH_SEARCH* search);
