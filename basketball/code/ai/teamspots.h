// Two small services: team-mates spread over spots around a player when play stops (chosen by
// where he stands on the court, each team-mate taking the nearest free spot), and the seven
// rating classes a rostered player falls into by constant rule lists.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;

enum : int32_t {
    TEAM_SPOTS_MATES = 4,
    COURT_POINT_NONE = 4,  // no corner / no line
    RATING_CLASSES = 7,
};

struct TEAM_SPOTS {
    int32_t active;
    COURT_ACTOR* reference;
    COURT_ACTOR* mates[TEAM_SPOTS_MATES];
    int32_t count;
    VECTOR4 spots[TEAM_SPOTS_MATES];
};

struct COURT_POINT_CLASS {
    int32_t frontHalf;  // 1 in the half the offence attacks
    int32_t corner;     // 0-3, or COURT_POINT_NONE
    int32_t line;       // 0 half-court, 1 end, 2 and 3 the side lines, or COURT_POINT_NONE
};

// One condition of a class's rule list, or a marker.
enum : int32_t {
    RATING_RULE_TEST = 0,
    RATING_RULE_OR = 1,   // the conditions so far form one alternative
    RATING_RULE_END = 2,
};
struct RATING_RULE {
    int32_t marker;   // RATING_RULE_*
    int32_t rating;   // roster rating byte
    int32_t atLeast;  // 1 at least, 0 at most
    int32_t threshold;
};

void Mvs_PlaceTeamAroundPlayer(TEAM_AI_RECORD* team, COURT_ACTOR* player);
int32_t Mvs_GetTeamSpot(COURT_ACTOR* actor, VECTOR4* spot);
void Mvs_ClearTeamSpots();
const TEAM_SPOTS* Mvs_GetTeamSpots();
COURT_POINT_CLASS* Mvs_ClassifyCourtPoint(COURT_POINT_CLASS* out, const VECTOR4* point, int32_t attackDirection);
int32_t Mvs_ClassifyPlayer(const PLAYER_RECORD* player);
// The rating a rule reads: bytes 1, 2, 10, 11 and 14 held to 50..99, 34 and 38 as they are.
int32_t Mvs_RuleRating(const PLAYER_RECORD* player, int32_t rating);
