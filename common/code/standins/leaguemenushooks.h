// Stand-ins: the league screens' in-game hooks: the menus around a timeout, the player of the game,
// the player card and the bracket.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The overlays' intro skip test.
int32_t Overlay_IntroSkipTest();

struct PLAYER_RECORD;

// The count of the player of the game's replay clips; the top three plays' outro wipe.

// The player card and the bracket screen of the league screens: the team the card pages through,
// the card's opening (with a player or a box-score line), the bracket's selected series and the
// playoff screen's page restored on a series box score's back (recorded; the selection is the
// answer, -1 unless set).
struct MENU_CONTROLLER;
struct TEAM_RECORD;
