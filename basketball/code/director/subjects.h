// Director subjects: the one-byte ids by which scripts, cameras, replays, commentary and overlays
// name the players (1 to 96), teams (98 to 107) and staff (109 to 116) they talk about, resolved
// against the game log, the statistics and the special events at the moment of use; and the
// subject registers director functions fill so that later ids refer to the current subject.
#pragma once

#include <cstdint>

#include "common/code/director/functions.h"

struct GAME_PLAYER;
struct TEAM_RECORD;
struct STAFF_RECORD;
struct PLAYER_RECORD;

enum : int32_t {
    SUBJECT_FIRST_PLAYER = 1,
    SUBJECT_LAST_PLAYER = 96,
    SUBJECT_REGISTER_PLAYER = 4,
    SUBJECT_AWAY_TEAM = 98,
    SUBJECT_HOME_TEAM = 99,
    SUBJECT_LAST_TEAM = 107,
    SUBJECT_AWAY_STAFF = 109,
    SUBJECT_LAST_STAFF = 116,
};

// Null for every id that names nothing now.
GAME_PLAYER* Director_GetPlayerById(int32_t id);
TEAM_RECORD* Director_GetTeamById(int32_t id);
STAFF_RECORD* Director_GetStaffById(int32_t id);
// The team-name ids 109 to 116 (the sides the staff ids name): the side's display-name record,
// holding the speech id the announcer says for the team.
struct DIRECTOR_TEAM_NAME {
    int32_t speechId;
};
DIRECTOR_TEAM_NAME* Director_GetTeamNameById(int32_t id);

// The subject registers (zero at every game start and end).
struct SUBJECT_REGISTERS {
    GAME_PLAYER* player;
    TEAM_RECORD* team;
    uint32_t pairA[2];
    uint32_t pairB[2];
};
void Subjects_Reset();
// Fills the kit director's subject slots with this module's answers.
void Subjects_InstallQueries();
const SUBJECT_REGISTERS* Subjects_Get();
// The commentary's own setting of the subject player (the player of the game, a subject name).
void Commentary_SetSubjectPlayerEntry(GAME_PLAYER* player);
// The game's player entry of a team game record's player, or null when it is not one.
GAME_PLAYER* Subjects_EntryOf(const PLAYER_RECORD* player);

// Director functions 265 to 268: the ids are subject ids, the pairs two unsigned 16-bit numbers.
void Commentary_SetSubjectPlayer(DIRECTOR_WORD id);
void Commentary_SetSubjectPairA(DIRECTOR_WORD a, DIRECTOR_WORD b);
void Commentary_SetSubjectTeam(DIRECTOR_WORD id);
void Commentary_SetSubjectPairB(DIRECTOR_WORD a, DIRECTOR_WORD b);
GAME_PLAYER* Commentary_GetSubjectPlayer();
TEAM_RECORD* Commentary_GetSubjectTeam();
uint32_t Commentary_GetSubjectPairAFirst();
uint32_t Commentary_GetSubjectPairASecond();
uint32_t Commentary_GetSubjectPairBFirst();
uint32_t Commentary_GetSubjectPairBSecond();
