// An authored league (the sample league's entry, or a test's) as the league service delivers it:
// its description, its team slots (each member's roster as the slot's sub-entries), its settings
// and its games (the season's as kind 4, the playoffs' as kind 5). The loopback service sends
// these records; league tests put them into the client's store as the replies would.
#pragma once

#include <cstdint>

#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlineleague.h"

ONLINE_LEAGUE LeagueStore_Description(const LEAGUE_ENTRY& entry, uint32_t handle);
ONLINE_LEAGUE_TEAM LeagueStore_Team(const LEAGUE_MEMBER_RECORD& member);
ONLINE_LEAGUE_SUB_ENTRY LeagueStore_SubEntry(const LEAGUE_ROSTER_ENTRY& roster);
ONLINE_LEAGUE_SETTING LeagueStore_Setting(const LEAGUE_SETTING& setting);
ONLINE_LEAGUE_GAME LeagueStore_Game(const LEAGUE_GAME_RECORD& game, uint8_t kind);

// Stores the entry under a handle (allocating the store first when it is not); the handle, or 0
// when the store refused it.
uint32_t LeagueStore_Put(const LEAGUE_ENTRY& entry, uint32_t handle);
