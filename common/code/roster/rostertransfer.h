// Transfer blocks: created teams and created players carried outside the roster (save data,
// content exchange) and across a roster replacement. Blocks from outside are checked before a
// byte of them is used: a refused block changes nothing.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"

enum : uint32_t {
    ROSTER_PLAYER_BLOCK_SIZE = 972,
    ROSTER_PLAYER_BLOCK_EXTENSION = 500,  // the extension record's copy
    ROSTER_PLAYER_BLOCK_STRINGS = 588,    // the names follow
    ROSTER_TEAM_TRANSFER_SIZE = 12560,
    ROSTER_MAX_TEAM_BLOCK_SIZE = 23700,
};

uint32_t Roster_GetPlayerBlockSize();
// Fixed bytes (header, arena, team, listed players, non-empty staff slots) and string bytes of
// a team transfer block; arena and team 2 may be null.
void Roster_GetTeamBlockSizes(const ARENA_RECORD* arena, const TEAM_RECORD* team1, const TEAM_RECORD* team2,
                              uint32_t* fixedSize, uint32_t* stringBytes);
// Their sum taken up to a multiple of 4; 0 without team 1.
uint32_t Roster_GetTeamBlockSize(const TEAM_RECORD* team1, const TEAM_RECORD* team2, const ARENA_RECORD* arena);
uint32_t Roster_GetMaxTeamBlockSize();

// Writes the transfer block of a created player (flag bit 0) into `destination`, which holds
// Roster_GetPlayerBlockSize bytes: bytes written, 0 (nothing written) for any other player or a
// player whose names do not fit.
uint32_t PlayerRec_ExportBlock(uint8_t* destination, const PLAYER_RECORD* player);
// Copies a block's player into a free created-player slot: the slot, or null when the block is
// not a sound created-player block of `size` bytes or no slot is free. The block is only read.
PLAYER_RECORD* PlayerRec_ImportBlock(const uint8_t* block, uint32_t size);

// A team transfer block of team 1, optional team 2 and an optional arena, written at
// `destination` (Roster_GetTeamBlockSize bytes) with addresses, not yet unrelocated; the copies
// are linked to each other. The block's start, or null without team 1 or destination.
ROSTER_IMAGE* Roster_BuildTeamBlock(const TEAM_RECORD* team1, const TEAM_RECORD* team2, const ARENA_RECORD* arena,
                                    uint8_t* destination);
// The exported block of one team into `destination` of `capacity` bytes: unrelocated, its
// references into the roster (arena, colleges, clubs) and its line-up as indices. The bytes
// written; 0 (nothing written) without a team or when the block would not fit.
uint32_t RosterTeam_ExportBlock(uint8_t* destination, uint32_t capacity, const TEAM_RECORD* team);
// Copies the team of an exported block of `size` bytes into `target` (normally an empty created
// team), its players into free created-team player slots. 1 on success; 0 when the block is not
// a sound exported block or too few slots are free, and the roster is then unchanged. The block
// is only read.
int32_t RosterTeam_ImportBlock(const uint8_t* block, uint32_t size, TEAM_RECORD* target);

// Runs `replace` (which loads another roster, 1 when it did) with the created teams that have
// players carried across: each is exported before and imported into an empty created team of
// the new roster after. `replace`'s result.
int32_t Roster_ReplaceKeepingCreatedTeams(int32_t (*replace)(void* context), void* context);
