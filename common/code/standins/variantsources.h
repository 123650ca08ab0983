// Stand-ins: what the commentary's line variants read of subsystems not built yet: the dunk
// contest's and the shootout's values, the special-event record's code, the special mode's
// value, the league table, the game mode, the scoring runs, the director's vector classes, the
// shot filters' counts and the statistics store's percentage test. Each records its call and
// gives the answer a test sets (-1 where it says so).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct VECTOR4;

// The 16-bit dunk value of the contest's current dunker, -1 without one.
int32_t DunkContest_GetDunkValue();
// The value of the contest's state-12 or state-13 query, -1 in other states.
int32_t DunkContest_GetQueryValue();
// The special-event record's code (bits 18 to 25 of its second word, signed), 0 without one.
int32_t SpecialEvent_GetCode();
// The special mode's value (the answer, 0 unless set).
float SpecialMode_GetValue();
// The two league-table values of the team's division entry.
void League_GetDivisionValues(const TEAM_RECORD* team, int32_t* first, int32_t* second);
// The ten tracked scoring-run counts of a team into runs; 0 when the team has none.
int32_t Game_GetTeamRunValues(const TEAM_RECORD* team, int32_t runs[10]);
// The class 0 to 13 of a direction vector (13 unless a test sets another).
int32_t DirectorVector_Classify(const VECTOR4* vector);
