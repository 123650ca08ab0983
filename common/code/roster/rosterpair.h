// The roster image of a game's two teams and its arena that a replay block carries: detached
// copies of both team records at fixed places, the arena and the teams' listed players after
// them, then the players' extension records (a created player's face), their strings last. Stored, every reference in it is self-relative (0 for none); an image
// that comes from outside is checked whole before any of its references is followed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : uint32_t {
    ROSTER_PAIR_HEADER_SIZE = 52,
    ROSTER_PAIR_FIRST_TEAM = 52,  // the home team's copy; the away team's follows it
    ROSTER_PAIR_MAX_PLAYERS = 2 * TEAM_PLAYER_SLOTS,
    ROSTER_PAIR_STRING_CHARS = 32,  // a copied string's room, terminator included: longer ones are cut
    // Every string the copies may hold: six per team, the arena's seven, three per player.
    ROSTER_PAIR_MAX_STRINGS = 2 * 6 + ARENA_STRING_COUNT + 3 * ROSTER_PAIR_MAX_PLAYERS,
    // One size for every pair of teams, so that replay headers (and the reels that keep them) of
    // any two games are of one size: room for every listed player with an extension record.
    ROSTER_PAIR_IMAGE_SIZE = ROSTER_PAIR_HEADER_SIZE + 2 * sizeof(TEAM_RECORD) + sizeof(ARENA_RECORD) +
                             ROSTER_PAIR_MAX_PLAYERS * (sizeof(PLAYER_RECORD) + PLAYER_EXTENSION_SIZE) +
                             ROSTER_PAIR_MAX_STRINGS * ROSTER_PAIR_STRING_CHARS * 2,
};
static_assert(ROSTER_PAIR_IMAGE_SIZE % 4 == 0);

// The image's form word.
enum : uint32_t {
    ROSTER_PAIR_USABLE = 0,  // references are addresses
    ROSTER_PAIR_STORED = 1,  // references are self-relative offsets
};

struct ROSTER_PAIR_IMAGE {
    uint32_t size;           // 0: ROSTER_PAIR_IMAGE_SIZE
    uint32_t form;           // 4
    TEAM_RECORD* home;       // 8: the copy at +52
    TEAM_RECORD* away;       // 12: the copy after it, null for a game of one team
    ARENA_RECORD* arena;     // 16: after the teams, null without an arena
    int32_t playerCount;     // 20: copies of the teams' listed players, the home team's first
    PLAYER_RECORD* players;  // 24: the first of them, after the arena; null without players
    char16_t* stringStart;   // 28: the copies' strings, after the players
    char16_t* stringEnd;     // 32: the first byte past them
    int32_t extensionCount;  // 36: copies of the players' extension records, in player order
    uint8_t* extensions;     // 40: the first of them, after the players; null without any
    uint32_t spare[2];       // 44..51: 0
};
static_assert(sizeof(ROSTER_PAIR_IMAGE) == ROSTER_PAIR_HEADER_SIZE);
static_assert(offsetof(ROSTER_PAIR_IMAGE, arena) == 16);
static_assert(offsetof(ROSTER_PAIR_IMAGE, extensions) == 40);

// ROSTER_PAIR_IMAGE_SIZE, or 0 without a home team.
uint32_t Roster_GetTeamPairImageSize(TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena);
// Builds the usable image at `memory` (ROSTER_PAIR_IMAGE_SIZE bytes, 4-aligned) and answers it;
// null without memory or home team. The team copies keep their own fields and strings and list
// the copies of their listed players (line-up included); a player copy names the copy of his
// extension record when he has one; the home team's arena is the arena's copy. Nothing of a copy
// refers outside the image.
void* Roster_BuildTeamPairImage(void* memory, TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena);

// To the stored form; an image already stored is left as it is.
void Roster_PackImage(void* image);
// To the usable form, only when the image of `size` bytes passes the check: 1 when it is usable
// afterwards, 0 (the image untouched) when it is no sound image.
int32_t Roster_UnpackImage(void* image, uint32_t size);
// The same conversions where the caller hands the image to, or takes it from, the game's roster.
// The copies name nothing of the roster, so there is nothing to attach beyond the conversion.
int32_t Roster_ActivateImage(void* image, uint32_t size, int32_t flag);
void Roster_DeactivateImage(void* image, int32_t flag);

// 1 when `size` bytes at `image` are a stored image whose every reference lands where the layout
// puts its target, every string is terminated inside the string area, and nothing refers outside.
int32_t Roster_CheckTeamPairImage(const void* image, uint32_t size);
// The same check of an image in the form its form word names: a usable image's addresses must
// land inside it as a stored image's offsets would.
int32_t Roster_IsTeamPairImageSound(const void* image, uint32_t size);

// A usable image's team copies (0 home, 1 away) and arena copy; null for a stored image.
TEAM_RECORD* Roster_GetTeamPairImageTeam(void* image, int32_t side);
ARENA_RECORD* Roster_GetTeamPairImageArena(void* image);
