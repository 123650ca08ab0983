// Side boosts and shooting zones. A side may trigger a boost a limited number of times a period;
// while it runs, the ratings of the moves its kind covers rise. The court around the attacked
// basket is numbered into 13 shooting zones, in which a player may be hot or cold.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

enum : int32_t {
    TEAM_BOOST_RECORDS = 3,  // one a side and a spare
    SHOT_ZONES = 13,
    PLAYER_ZONE_CODES = 4,
};

struct TEAM_BOOST {
    int32_t kind;
    float timeLeft;  // seconds
    int32_t usesLeft;
};
static_assert(sizeof(TEAM_BOOST) == 12);

// Every side gets two uses in regulation periods (1-4), one in overtime.
void TeamBoost_ResetAll(int32_t period);
// Refused while the side has no use left or a boost runs.
void TeamBoost_Activate(int32_t side, int32_t kind);
void TeamBoost_Update(float dt);
int32_t TeamBoost_GetRatingBonus(const COURT_ACTOR* actor, int32_t moveType, int32_t value);
int32_t TeamBoost_IsKind3Running(const COURT_ACTOR* actor);
float TeamBoost_GetTimeLeft(int32_t side);
int32_t TeamBoost_GetKind(int32_t side);
int32_t TeamBoost_GetUsesLeft(int32_t side);
float TeamBoost_GetDuration();

// The zone 0..13 of a floor position around the basket the offence attacks (0: none).
int32_t ShotZone_Get(const VECTOR4* position);
// + the zone value where the actor is hot, - where he is cold, 0 elsewhere.
float ShotZone_GetHotColdValue(const COURT_ACTOR* actor);
int32_t ShotZone_IsHot(int32_t code);
int32_t ShotZone_IsNotHot(int32_t code);
int32_t ShotZone_ZoneOfCode(int32_t code);
