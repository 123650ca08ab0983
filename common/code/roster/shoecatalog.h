// The player shoe catalogue: four shoe groups, each a list of styles, each style with its own
// list of colours or none. A player's shoe is three small numbers of his roster record (group,
// style, colour); the catalogue answers the model parts' and textures' hashes they select, the
// counts the player editor steps through, the team colour a player takes when he joins a team
// and the random shoe of a generated player.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

constexpr int32_t SHOE_GROUPS = 4;
constexpr int32_t SHOE_COLOURS = 9;
// The player appearance resolver's keys of the three hashes.
constexpr NAME_HASH SHOE_KEY_GROUP = 0x0665814Fu;
constexpr NAME_HASH SHOE_KEY_STYLE = 0xCD7E4958u;
constexpr NAME_HASH SHOE_KEY_COLOUR = 0x9895B9DBu;  // "shoe_color", case-folded

struct SHOE_STYLE {
    NAME_HASH hash;
    int32_t colourCount;
    const NAME_HASH* colours;  // colourCount hashes, or none
    int32_t enabled;
};

struct SHOE_GROUP {
    NAME_HASH hash;
    int32_t styleCount;
    const SHOE_STYLE* styles;
};

extern const SHOE_GROUP SHOE_CATALOG[SHOE_GROUPS];

// The player's shoe fields (group bits 17-19 of the word at 112, style and colour the low five
// bits of the bytes at 116 and 117); setting one marks the record changed (byte 154).
int32_t ShoeCatalog_GetGroup(const PLAYER_RECORD* player);
int32_t ShoeCatalog_GetStyle(const PLAYER_RECORD* player);
int32_t ShoeCatalog_GetColour(const PLAYER_RECORD* player);
void ShoeCatalog_SetShoe(PLAYER_RECORD* player, int32_t group, int32_t style, int32_t colour);
int32_t ShoeCatalog_IsChanged(const PLAYER_RECORD* player);

// Hashes of the player's shoe (0 for numbers outside the catalogue).
NAME_HASH ShoeCatalog_GroupHash(const PLAYER_RECORD* player);
NAME_HASH ShoeCatalog_StyleHash(const PLAYER_RECORD* player);
// Colour c of the style's table, or the style's own hash for a style without colours.
NAME_HASH ShoeCatalog_ColourHash(const PLAYER_RECORD* player);

int32_t ShoeCatalog_StyleCount(int32_t group);
int32_t ShoeCatalog_PlayerStyleCount(const PLAYER_RECORD* player);
int32_t ShoeCatalog_EnabledStyleCount(const PLAYER_RECORD* player);
int32_t ShoeCatalog_IsStyleEnabled(int32_t group, int32_t style);
int32_t ShoeCatalog_ColourCount(int32_t group, int32_t style);
int32_t ShoeCatalog_PlayerColourCount(const PLAYER_RECORD* player);

// A player joining the team takes its shoe colour byte when his style has colours, else 0.
// The team's shoe colour a joining player's style takes (0 for no team).
int32_t ShoeCatalog_TeamColour(const TEAM_RECORD* team);
void ShoeCatalog_ApplyTeamColour(PLAYER_RECORD* player, const TEAM_RECORD* team);
// A random group, the first enabled style from a random one on, a random colour of it.
void ShoeCatalog_Randomize(PLAYER_RECORD* player);
// The style Randomize takes in a group from style k on (0 when none is enabled).
int32_t ShoeCatalog_FirstEnabledFrom(int32_t group, int32_t k);
