// Static text ids of the post-game highlight screens (the text tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    // The carousel's four entries.
    DVDTEXT_ENTRY_FIRST = 0x5A3E0001u,  // + 2 x entry 0..3
    // The shot chart.
    DVDTEXT_WHOLE_TEAM = 0x5A3E0101u,
    DVDTEXT_ZONE_MADE = 0x5A3E0103u,     // {0}/{1}: made and attempted
    DVDTEXT_ZONE_PERCENT = 0x5A3E0105u,  // {0}%
    DVDTEXT_SUMMARY = 0x5A3E0107u,       // {0} made of {1} attempts, {2}%, {3} points
    // The signature highlights: the five statistic labels, the value, the two panel text pairs.
    DVDTEXT_STAT_LABEL_FIRST = 0x5A3E0201u,  // + 2 x statistic 0..4 of the table
    DVDTEXT_STAT_VALUE = 0x5A3E020Bu,        // {0}
    DVDTEXT_PANEL_A = 0x5A3E0211u,
    DVDTEXT_PANEL_B = 0x5A3E0213u,
    DVDTEXT_PANEL_PLAYER = 0x5A3E0215u,  // {0}: the player's name
    DVDTEXT_PANEL_WATCH = 0x5A3E0217u,
};
