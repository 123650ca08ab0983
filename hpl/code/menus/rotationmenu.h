// The rotation rules of the team line-up and rotation screens: a team's roster order with each
// player's planned minutes (main, or the alternate rotation's second order and minutes), which
// must add up to 240 (five places of 48 minutes). Minutes move a minute at a time; the players
// with minutes always lead the main order; leaving asks for, or computes, a complete rotation.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    ROTATION_TEAM_MINUTES = 240,
    ROTATION_PLAYER_MINUTES = 48,
    ROTATION_ACTIVE_PLACES = 12,
    ROTATION_STARTERS = 5,
};

// Messages the minute steps answer with (0: none).
constexpr uint32_t ROTATION_TEXT_CANNOT_PLAY = 0x41E430BDu;
constexpr uint32_t ROTATION_TEXT_STARTER_MINUTE = 0xEC91ADE3u;
constexpr uint32_t ROTATION_TEXT_ASK_TITLE = 0xBD84C343u;
constexpr uint32_t ROTATION_TEXT_ASK_INCOMPLETE = 0x256CA23Bu;
constexpr uint32_t ROTATION_TEXT_ASK_STARTER = 0xF647078Fu;

// The rows of the shown rotation: the roster order (main) or the alternate order.
PLAYER_RECORD* Rotation_Row(const TEAM_RECORD* team, int32_t alternate, int32_t row);
int32_t Rotation_RowCount(const TEAM_RECORD* team);
int32_t Rotation_GetMinutes(const PLAYER_RECORD* player, int32_t alternate);
void Rotation_SetMinutes(PLAYER_RECORD* player, int32_t alternate, int32_t minutes);
// The main (or alternate) rotation's minutes over the team's players who may play, or over all of
// them with `countAll`.
int32_t Rotation_SumMinutes(const TEAM_RECORD* team, int32_t countAll, int32_t alternate);

// One minute more or less for the player at the cursor; the cursor follows a player who moves.
// The answer is the message to show, 0 for none.
uint32_t Rotation_AddMinute(TEAM_RECORD* team, int32_t alternate, int32_t* cursor);
uint32_t Rotation_RemoveMinute(TEAM_RECORD* team, int32_t alternate, int32_t* cursor);
// Starters get at least a minute, places from 13 on and players who may not play none, and the
// players with minutes move ahead of those without, keeping their order.
void LineupEdit_Normalise(TEAM_RECORD* team);
// Exactly 240 main minutes over the players who may play (all players with `countAll`).
int32_t Rotation_IsComplete(const TEAM_RECORD* team, int32_t countAll);
// The computed rotation: line-ups reset, minutes distributed afresh (240 in all), normalised.
void Rotation_AutoFill(TEAM_RECORD* team);

// The main and alternate rotations change places: orders and minutes. Kept (1), the starting
// five follows the new main order and players who may not play have no main minutes; 0 is an
// exchange to be undone again (the reset of the alternate rotation computes through the main one).
void Rotation_SwapWithAlternate(TEAM_RECORD* team, int32_t keep);

// The question the check asks: the index of the option chosen (0 fill the rotation by
// computation, anything else go back to it).
typedef int32_t (*ROTATION_ASK)(uint32_t title, uint32_t text, void* user);
// 1 when the team may be left: fewer than five players, or a complete rotation whose five
// starters all have minutes, or the computed fill chosen when asked.
int32_t Rotation_Validate(TEAM_RECORD* team, ROTATION_ASK ask, void* user);
