// Stand-ins: what the franchise's draft, scouting, role and development screens use of screens and
// services of later issues (the draft's quick-navigation bar, the scripted menu
// flow of the franchise set-up, sim central's autosave countdown).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// The draft's quick-navigation record.
// Opens a franchise quick-navigation bar on its record with a base level (records both).
void SlideOnNav_OpenFranchiseBar(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition, int32_t baseLevel);
// The scripted menu flow: its next step, its end (each records the controller).
void MenuFlow_Continue(MENU_CONTROLLER* controller);
void MenuFlow_End(MENU_CONTROLLER* controller);
// The line-up override of the next game: on or off, the five players of each side (null with it
// off) and a mode word (records the switch, both sides and the mode).
struct PLAYER_RECORD;
void Lineup_SetOverride(int32_t on, PLAYER_RECORD* const* side0, PLAYER_RECORD* const* side1, int32_t mode);
