// Playoffs mode: 16 chosen teams, two conferences of eight, seeded into the bracket as chosen and
// played through by the day loop; the user-team cursor the playoffs screens step through.
#pragma once

#include <cstdint>

struct TEAM_RECORD;

enum : int32_t { PLAYOFFS_TEAMS = 16 };

// One chosen team: its record, whether a user plays it and its group value.
struct PLAYOFFS_SELECTION {
    TEAM_RECORD* team;
    int32_t user;
    int32_t group;
};

// Starts playoffs mode with the 16 teams in seed order (slots 0-7 one conference, 8-15 the
// other); a slot without a team leaves its first-round series unplayed.
void Playoffs_SetupMode(const PLAYOFFS_SELECTION* selection);
// The first round from the seed slots, 1 v 8, 4 v 5, 3 v 6, 2 v 7 in each conference, from the
// day after the current date; the phase becomes the playoffs.
void Playoffs_SeedBracket();
// Seed slot i takes stored playoff team i.
void Playoffs_CopyStoredSeeds();

void Playoffs_NextUserTeam();
void Playoffs_PrevUserTeam();
TEAM_RECORD* Playoffs_GetCursorUserTeam();
int32_t Playoffs_GetUserTeamCount();
