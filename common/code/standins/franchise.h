// Franchise mode: what the season loop and the roster ask of the franchise.
#pragma once

#include <cstdint>


struct PLAYER_RECORD;
struct TEAM_RECORD;


// ---- What the season's day loop asks of the franchise (recorded) ----
struct MENU_CONTROLLER;
void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu);


// The franchise hub opens the franchise rotation screen the next time it runs (recorded).
// A computer team's roster and line-up adjustment after a player's status changed (recorded).

// The franchise menus' save request step of a screen's frame (recorded).

// The season loop's per-user-team simulation flags and the pending user game (recorded).

// ---- The draft class, as the draft-class import fills it (recorded) ----
// A new prospect's record (null unless a test sets "DraftClass_NewProspect"), its set-up with the
// import's three arguments (floats as their bits), its place in the class, the class's counter
// of prospects still to come, and the release of a prospect that was not used.
