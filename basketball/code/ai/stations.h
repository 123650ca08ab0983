// Station spots and the start-of-game placement. Players start at their game type's start spots,
// bench players on their seats, the referees at the extra spots, and the other kinds at fixed
// station spots around the court unless the stadium gives its own; spare balls rest in a rack.
// Coordinates are court centimetres (x across, z along the court); facings are ANGLE16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

struct STATION_ROW {
    float x;
    float z;
    int32_t facing;       // ANGLE16
    int32_t controlMode;  // for the actor's control record
    int32_t holdsBall;    // non-zero: the actor placed here gets a ball
};
static_assert(sizeof(STATION_ROW) == 20);
static_assert(offsetof(STATION_ROW, holdsBall) == 16);

struct START_SPOT_SET {
    const STATION_ROW* away;
    int32_t awayCount;
    const STATION_ROW* home;
    int32_t homeCount;
    const STATION_ROW* extra;
    int32_t extraCount;
    int32_t placeStations;
};

enum : int32_t {
    START_SPOT_SETS = 16,  // one a game-type value; 12 to 15 are empty
    BENCH_SEATS = 14,
};

constexpr float STATION_PARKED = 13000.0f;      // cm: where a kind without a stadium spot waits
constexpr float BENCH_SEAT_STEP = 91.44f;        // cm between seats beyond the stadium's
constexpr float BENCH_DEFAULT_X = 851.6f;        // cm: the bench's side line without the arena's seats
constexpr float BENCH_DEFAULT_FIRST_Z = 121.92f; // cm from the half-court line to the first such seat
constexpr float BALL_RACK_EDGE = 775.4f;         // cm: the rack runs from +edge down to -edge
constexpr float BALL_RACK_STEP = 91.44f;         // cm between racked balls and between rows
constexpr float BALL_RACK_FIRST_Z = 100.0f;      // cm
constexpr float PRACTICE_SPREAD_STEP = 274.32f;  // cm
constexpr float PRACTICE_SPREAD_WIDTH = 792.48f; // cm

// Fills the position (x, 0, z, 1) and facing (either may be null). 1 when the spot came from the
// actor itself, a special mode or the stadium; 0 from a built-in table or for no station (the
// origin, facing 0).
int32_t Actor_GetStationSpot(COURT_ACTOR* actor, VECTOR4* position, ANGLE16* facing, int32_t ignoreStadium);

// A team player's start spot of his game type, by his place in his side's on-court list (the
// spot the start of the game put him on); 0 when the set has none for him.
int32_t Actor_GetStartSpot(COURT_ACTOR* player, VECTOR4* position, ANGLE16* facing);

// The start-of-game placement; returns the control code's start-of-play reset.
int32_t Game_PlaceActorsAtStart();
void Stations_PlaceBench();
void Stations_PlaceKinds4And5();
void Stations_PlaceOthers();

// The start-spot set of a game type (an empty set outside 0..15).
const START_SPOT_SET* Stations_GetStartSpots(int32_t gameType);
// A bench actor's seat (x, y, z, 1) and seat index; -1 when the actor has none.
int32_t Actor_GetBenchSeat(const COURT_ACTOR* actor, VECTOR4* seat);
// The announcers' two rows as the last start filled them.
const STATION_ROW* Stations_GetAnnouncerRow(int32_t index);
