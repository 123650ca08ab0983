// The league screens' layouts: "quicknav" (the slide-on bars), "game_pause" (the pause screen),
// "gamemode_quit" (the quit and roster-reset screens), "playoff_tree" (the bracket tree),
// "playoffs_dailyview" and "tourney_setup" (the playoffs' day list and the tournament's teams),
// "substitution_menu", the franchise's "trade_screen", "teamroster" and "trade_wants_layout", the
// portal's spreadsheets, the statistics banners and backgrounds, the in-game "teamcompare" and the
// street screens ("street_nav", "street_options", "street_choose_sides", "street_controller_setup",
// "street_playerselect"), each over a small plain scene, and the player card's six page layouts,
// the team-profile, job-offer, growth-result, prospect-card and game-track layouts, the online
// league's "online_trade_screen", a challenge's "challenge_settings" and the in-game
// injury list's panel, the post-game highlight screens ("dvd_menu", "quorvel_player_of_the_game",
// "dvd_hot_zones", "dvd_signature_highlights", "top_3_plays"), and the team sliders' "coach_profile" in both. The front-end archive carries the bars' and the front-end screens' layouts,
// the game's data archive the ones a paused game shows; both carry the card's.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"

enum : uint32_t {
    LEAGUEMENU_FRONT_END = 0x1,  // "quicknav", "gamemode_quit", the franchise screens
    LEAGUEMENU_IN_GAME = 0x2,    // "quicknav", "game_pause", "substitution_menu"; the archive's second block
                                 // holds the texels of the highlight screens' textures
};

void LeagueMenuWriter_AddLayouts(ARCHIVE_WRITER* writer, uint32_t dram, uint32_t which);
