/*
 * Puts everyone and every ball in place for the start of a game and answers later questions about
 * where an actor belongs. Constant tables hold the spots; the game type picks a set of start
 * spots, while the other kinds ask the loaded stadium first and use the tables as the fallback.
 * Game_PlaceActorsAtStart runs the whole sequence, passing one ball pointer from the home side to
 * the away side, the referees and finally the rack, so each step takes up where the last one
 * stopped. The bench seats and the announcers' arrangement it settles on stay in g_stations, which
 * the lookup functions read afterwards.
 */
#include "basketball/code/ai/stations.h"
#include "common/code/replay/highlightreel.h"
#include "basketball/code/ai/usercontrol.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/movestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/arena/stadium.h"
#include "common/code/animation/anmactor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamemodehooks.h"
#include "common/code/menus/menuresources.h"
#include "core/random.h"

namespace {

// Facings are ANGLE16 values: 16384 is a quarter turn and 32768 a half turn, so -16384 is the
// quarter turn the other way.
enum : int32_t {
    FACE_UP_COURT = -16384,
    BALL_RACK_FLAGS = BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN,
};

// clang-format off
constexpr STATION_ROW kHeadCoachRows[] = {
    {853.44f, -762.0f, -16384, 0, 0}, {853.44f, 762.0f, -16384, 0, 0},
};
constexpr STATION_ROW kAssistantRows[] = {
    {899.16f, -1524.0f, -16384, 0, 0}, {899.16f, 1524.0f, -16384, 0, 0},
};
constexpr STATION_ROW kMascotRows[] = {
    {463.296f, -1828.8f, 0, 0, 0},
};
// Two groups of three, the second being the first mirrored through the court's centre and turned
// by half a turn.
constexpr STATION_ROW kCheerleaderRows[] = {
    {341.376f, 1699.8696f, 0, 0, 0},       {491.9472f, 1624.8888f, 0, 0, 0},       {640.08f, 1699.8696f, 0, 0, 0},
    {-341.376f, -1699.8696f, 32768, 0, 0}, {-491.9472f, -1624.8888f, 32768, 0, 0}, {-640.08f, -1699.8696f, 32768, 0, 0},
};
// Rows 0 to 9 stand on the positive z side and rows 10 to 19 on the negative side, facing the
// opposite way. The row is chosen by pool index, so the order decides who stands where.
constexpr STATION_ROW kCameramanRows[] = {
    {-188.976f, 1699.8696f, 32768, 0, 0}, {-339.5472f, 1716.3289f, 32768, 0, 0}, {-487.68f, 1699.8696f, 32768, 0, 0},
    {-640.08f, 1699.8696f, 32768, 0, 0},  {-792.48f, 1699.8696f, 32768, 0, 0},   {-792.48f, 1699.8696f, 32768, 0, 0},
    {-944.88f, 1699.8696f, 32768, 0, 0},  {-1097.28f, 1699.8696f, 32768, 0, 0},  {-1249.68f, 1699.8696f, 32768, 0, 0},
    {-1402.08f, 1699.8696f, 32768, 0, 0},
    {188.976f, -1699.8696f, 0, 0, 0},     {339.5472f, -1716.3289f, 0, 0, 0},     {487.68f, -1699.8696f, 0, 0, 0},
    {640.08f, -1699.8696f, 0, 0, 0},      {792.48f, -1699.8696f, 0, 0, 0},       {944.88f, -1699.8696f, 0, 0, 0},
    {1097.28f, -1699.8696f, 0, 0, 0},     {1249.68f, -1699.8696f, 0, 0, 0},      {1402.08f, -1699.8696f, 0, 0, 0},
    {1554.48f, -1699.8696f, 0, 0, 0},
};
constexpr STATION_ROW kMopBoyRows[] = {
    {158.496f, 1699.8696f, 32768, 0, 0}, {-158.496f, -1699.8696f, 0, 0, 0},
};
// The announcers' desk: one of two arrangements a game.
constexpr STATION_ROW kAnnouncerVariants[2][2] = {
    {{-548.64f, 0.0f, -9102, 0, 0}, {-624.84f, -30.48f, -3641, 0, 0}},
    {{-624.84f, 30.48f, 30948, 0, 0}, {-548.64f, 0.0f, -29127, 0, 0}},
};

// No row here or in the home table holds a ball, so with these spots the game ball passes by both
// sides and is still free when the referees are placed.
constexpr STATION_ROW kDefaultAway[] = {
    {792.48f, 609.6f, 16384, 1, 0}, {792.48f, 762.0f, 16384, 1, 0}, {792.48f, 914.4f, 16384, 1, 0},
    {792.48f, 1066.8f, 16384, 1, 0}, {792.48f, 1219.2f, 16384, 1, 0},
};
constexpr STATION_ROW kDefaultHome[] = {
    {792.48f, -609.6f, 16384, 1, 0}, {792.48f, -762.0f, 16384, 1, 0}, {792.48f, -914.4f, 16384, 1, 0},
    {792.48f, -1066.8f, 16384, 1, 0}, {792.48f, -1219.2f, 16384, 1, 0},
};
// Referee spots, taken in referee-list order. The third row holds a ball, so the third referee
// gets the first ball that the players left over.
constexpr STATION_ROW kExtraSpots[] = {
    {155.0f, -217.0f, 0, 0, 0}, {425.0f, -104.0f, 16384, 0, 0}, {200.0f, -324.0f, -16384, 0, 1},
};
// The two sides line up on opposite side lines at the same z values, with opposite facings.
constexpr STATION_ROW kEventAway[] = {
    {822.96f, 609.6f, -16384, 1, 0}, {822.96f, 762.0f, -16384, 1, 0}, {822.96f, 914.4f, -16384, 1, 0},
    {822.96f, 1066.8f, -16384, 1, 0}, {822.96f, 1219.2f, -16384, 1, 0},
};
constexpr STATION_ROW kEventHome[] = {
    {-822.96f, 609.6f, 16384, 1, 0}, {-822.96f, 762.0f, 16384, 1, 0}, {-822.96f, 914.4f, 16384, 1, 0},
    {-822.96f, 1066.8f, 16384, 1, 0}, {-822.96f, 1219.2f, 16384, 1, 0},
};
constexpr STATION_ROW kPracticeAway[] = {
    {822.96f, -609.6f, -16384, 3, 0}, {822.96f, -304.8f, -16384, 3, 0}, {822.96f, 0.0f, -16384, 3, 0},
    {822.96f, 304.8f, -16384, 3, 0}, {822.96f, 609.6f, -16384, 3, 0},
};
// The first home player is the only one on either practice side to start with a ball, and he has a
// control mode of his own.
constexpr STATION_ROW kPracticeHome[] = {
    {-822.96f, -609.6f, 16384, 2, 1}, {-822.96f, -304.8f, 16384, 1, 0}, {-822.96f, 0.0f, 16384, 1, 0},
    {-822.96f, 304.8f, 16384, 1, 0}, {-822.96f, 609.6f, 16384, 1, 0},
};
// clang-format on

static_assert(sizeof(kHeadCoachRows) / sizeof(kHeadCoachRows[0]) == 2);
// TableOf returns these row counts as plain numbers, so a table that grows or shrinks must change
// there too; the asserts stop the build until the numbers here are looked at.
static_assert(sizeof(kAssistantRows) / sizeof(kAssistantRows[0]) == 2);
static_assert(sizeof(kCheerleaderRows) / sizeof(kCheerleaderRows[0]) == 6);
static_assert(sizeof(kCameramanRows) / sizeof(kCameramanRows[0]) == 20);
static_assert(sizeof(kMopBoyRows) / sizeof(kMopBoyRows[0]) == 2);

// The last field is placeStations. It is set only in this set, so with the others the bench and
// the sideline kinds are placed at the start only if GameType_Is4Sub1 says so.
constexpr START_SPOT_SET kDefaultSet = {kDefaultAway, 5, kDefaultHome, 5, kExtraSpots, 3, 1};
constexpr START_SPOT_SET kPracticeSet = {kPracticeAway, 5, kPracticeHome, 5, kExtraSpots, 3, 0};
constexpr START_SPOT_SET kEventSet = {kEventAway, 5, kEventHome, 5, kExtraSpots, 3, 0};
// The same spots as the default set, but without the bench and sideline placement.
constexpr START_SPOT_SET kStreetSet = {kDefaultAway, 5, kDefaultHome, 5, kExtraSpots, 3, 0};
// The zero counts end every placement loop before it reads a row, so the null tables are never
// followed.
constexpr START_SPOT_SET kEmptySet = {nullptr, 0, nullptr, 0, nullptr, 0, 0};

// Indexed by the game-type value, so the order must follow that enumeration.
constexpr const START_SPOT_SET* kStartSets[START_SPOT_SETS] = {
    &kDefaultSet, &kDefaultSet, &kDefaultSet, &kDefaultSet, &kPracticeSet, &kDefaultSet, &kDefaultSet, &kEventSet,
    &kStreetSet,  &kDefaultSet, &kDefaultSet, &kDefaultSet, &kEmptySet,    &kEmptySet,   &kEmptySet,   &kEmptySet,
};
static_assert(sizeof(kStartSets) / sizeof(kStartSets[0]) == START_SPOT_SETS);

struct BENCH_SEAT {
    VECTOR4 position;
    // The actor's place in his side's bench list, not his index in the bench pool.
    int32_t index;  // -1: no seat
};

struct STATIONS_STATE {
    STATION_ROW announcers[2];
    BENCH_SEAT seats[BENCH_SEATS];  // by bench pool index
};

// Starts with the first announcer arrangement; each game start picks one again.
STATIONS_STATE g_stations = {{kAnnouncerVariants[0][0], kAnnouncerVariants[0][1]}, {}};

// Null rows mean that the kind has no built-in spots.
struct ROW_TABLE {
    const STATION_ROW* rows;
    int32_t count;
};

// The announcers' rows point into g_stations, not at a constant table, so their answer changes
// with each game start.
ROW_TABLE TableOf(int32_t kind)
{
    switch (kind) {
    case ACTOR_KIND_HEAD_COACH: return {kHeadCoachRows, 2};
    case ACTOR_KIND_ASSISTANT_COACH: return {kAssistantRows, 2};
    case ACTOR_KIND_CHEERLEADER: return {kCheerleaderRows, 6};
    case ACTOR_KIND_MASCOT: return {kMascotRows, 1};
    case ACTOR_KIND_CAMERAMAN: return {kCameramanRows, 20};
    case ACTOR_KIND_MOP_BOY: return {kMopBoyRows, 2};
    case ACTOR_KIND_ANNOUNCER: return {g_stations.announcers, 2};
    default: return {nullptr, 0};
    }
}

// Coaches stand by their side; the sideline kinds by their pool index.
int32_t StationIndex(const COURT_ACTOR* a)
{
    switch (a->kind) {
    case ACTOR_KIND_HEAD_COACH:
    case ACTOR_KIND_ASSISTANT_COACH: return static_cast<int32_t>(a->owner);
    case ACTOR_KIND_CHEERLEADER:
    case ACTOR_KIND_MASCOT:
    case ACTOR_KIND_CAMERAMAN:
    case ACTOR_KIND_MOP_BOY: return static_cast<int32_t>(a->listLinkA);
    default: return a->index;
    }
}

// Searches the bench pool for the actor. The result indexes g_stations.seats; -1 means that he is
// not in the pool.
int32_t BenchSlot(const COURT_ACTOR* a)
{
    for (int32_t i = 0; i < BENCH_SEATS; ++i) {
        if (Actor_GetPoolBench(i) == a) return i;
    }
    return -1;
}

// Sets the steering heading along with the facing, so that the move does not start out steering
// toward an old direction. No height is passed on: x and z are all that the motion code gets.
void Place(COURT_ACTOR* a, float x, float z, ANGLE16 facing)
{
    Motion_PlaceActor(a, 1, x, z);
    Anm_SetActorFacing(a, facing);
    if (a->moveState != nullptr) a->moveState->steering.heading = facing;
}

// Returns 0 although it fills the spot. Callers use that to tell a built-in spot from one of the
// stadium's, so a 1 here would change whom Stations_PlaceOthers parks.
int32_t FromRow(const STATION_ROW& row, VECTOR4* position, ANGLE16* facing)
{
    *position = VECTOR4{row.x, 0.0f, row.z, 1.0f};
    *facing = row.facing;
    return 0;
}

// Walks a side's on-court list with its start spots, handing balls down the list from `ball`.
BALL_RECORD* PlaceSide(COURT_ACTOR* list, const STATION_ROW* rows, int32_t count, BALL_RECORD* ball, int32_t release)
{
    int32_t i = 0;
    // Stops at the end of the list or of the rows, whichever comes first; players beyond the last
    // row are left where they were.
    for (COURT_ACTOR* a = list; a != nullptr && i < count; a = Actor_NextSameSide(a), ++i) {
        const STATION_ROW& row = rows[i];
        Place(a, row.x, row.z, row.facing);
        // When the balls have run out, a row that holds one still places its player, just without
        // a ball.
        if (row.holdsBall && ball != nullptr) {
            if (release) Ball_Release(ball, BALL_STATE_LOOSE);
            Ball_AttachToPlayer(ball, a);
            ball = Ball_GetNext(ball);
        }
        Ctrl_SetInputMode(a->control, row.controlMode);
    }
    // The first ball not handed out, or null, for the next group to go on with.
    return ball;
}

void PlaceBenchSide(TEAM_AI_RECORD* side, int32_t stadiumCount, const VECTOR4* (*spotOf)(int32_t))
{
    if (side == nullptr) return;
    // The seat table has room for BENCH_SEATS, so further stadium seats are not used.
    if (stadiumCount > BENCH_SEATS) stadiumCount = BENCH_SEATS;
    // Without a seat of the arena's the bench starts at the bench's first spot beside the court, the
    // home side below the half-court line and the away side above it: seats running on from the
    // court's centre would line the bench down the middle of the floor.
    const float away = side == TeamAI_GetAwayRecord() ? 1.0f : -1.0f;
    float x = BENCH_DEFAULT_X;
    // One step short of the first spot, because the loop steps before it places. For the away side
    // z starts at 30.48 and the first actor sits at 121.92, the next at 213.36; the home side gets
    // the same values negated.
    float z = away * (BENCH_DEFAULT_FIRST_Z - BENCH_SEAT_STEP);
    float y = 0.0f;
    int32_t i = 0;
    for (COURT_ACTOR* a = side->bench; a != nullptr && i < BENCH_SEATS; a = Actor_NextSameSide(a), ++i) {
        // spotOf may also give null for a seat within the count; that actor then continues the row
        // from the seat before him.
        const VECTOR4* spot = i < stadiumCount ? spotOf(i) : nullptr;
        if (spot != nullptr) {
            x = spot->x;
            y = spot->y;
            z = spot->z;
        } else {
            // Steps away from the half-court line, keeping the x and y of the last seat. After a
            // stadium seat at z = -500 the next one is at -591.44.
            z += z > 0.0f ? BENCH_SEAT_STEP : -BENCH_SEAT_STEP;
        }
        Place(a, x, z, FACE_UP_COURT);
        int32_t slot = BenchSlot(a);
        // Keeps the full seat with its height, which Place does not take, for Actor_GetBenchSeat
        // to return.
        if (slot >= 0) g_stations.seats[slot] = BENCH_SEAT{VECTOR4{x, y, z, 1.0f}, i};
    }
}

// Lays out the balls from the given one to the end of the list, in rows along x. A row holds 17
// balls: the 17th lies at 775.4 - 16 * 91.44 = -687.64, and the next step would pass -775.4, so x
// returns to the edge and z drops from 100 to 8.56.
void RackSpareBalls(BALL_RECORD* ball)
{
    float x = BALL_RACK_EDGE;
    float z = BALL_RACK_FIRST_Z;
    const int32_t event = Game_GetGameType() == GAME_TYPE_SPECIAL_EVENT;
    for (; ball != nullptr; ball = Ball_GetNext(ball)) {
        if (ball->physics != nullptr) {
            ball->physics->position = VECTOR4{x, BALL_BASE_RADIUS * Ball_GetScale(), z, 1.0f};  // resting on the floor
            BallBody_SyncPositionFromCm(ball->physics);
        }
        Ball_SetState(ball, BALL_STATE_NEW);
        // The game ball itself gets here when no placed actor took it. It is racked like the
        // others but not hidden, frozen or forbidden.
        if (event && ball != Ball_GetGameBall()) {
            ball->flags |= BALL_RACK_FLAGS;
            for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) Actor_ForbidBall(a, ball->index);
        }
        x -= BALL_RACK_STEP;
        if (x < -BALL_RACK_EDGE) {
            x = BALL_RACK_EDGE;
            z -= BALL_RACK_STEP;
        }
    }
}

void AssignControllers()
{
    const int32_t type = Game_GetGameType();
    if ((type == GAME_TYPE_SPECIAL_EVENT || type == GAME_TYPE_STREET) &&
        GameMode_StreetIsSingleSide()) {
        for (int32_t i = 0; i < Actor_GetPlayerPoolCount(); ++i) {
            COURT_ACTOR* a = Actor_GetPoolPlayer(i);
            int32_t controller = GameMode_StreetPadOf(Actor_GetRosterPlayer(a));
            // The first pool player found for a controller keeps it; later players with the same
            // one are passed over.
            if (Ctrl_FindPlayerByController(controller) == nullptr) Ctrl_AssignController(a, controller);
        }
        return;
    }
    Ctrl_BindAll();
}

// The loaded stadium's locator for a station kind and index: 1 when it has one.
int32_t StadiumSpot(int32_t kind, int32_t index, VECTOR4* position, ANGLE16* facing)
{
    // The index means the same as in the built-in tables, so a stadium locator replaces the row
    // with that number.
    switch (kind) {
    case ACTOR_KIND_HEAD_COACH: return Stadium_GetStationSpot4(index, position, facing);
    case ACTOR_KIND_ASSISTANT_COACH: return Stadium_GetStationSpot5(index, position, facing);
    case ACTOR_KIND_CHEERLEADER: return Stadium_GetStationSpot6(index, position, facing);
    case ACTOR_KIND_MASCOT: return Stadium_GetStationSpot7(index, position, facing);
    case ACTOR_KIND_CAMERAMAN: return Stadium_GetStationSpot8(index, position, facing);
    case ACTOR_KIND_MOP_BOY: return Stadium_GetStationSpot9(index, position, facing);
    case ACTOR_KIND_ANNOUNCER: return Stadium_GetStationSpot11(index, position, facing);
    default: return 0;
    }
}

// Practice: the people's players spread out round the middle, facing the basket they attack.
void SpreadPracticePlayers()
{
    float x = 0.0f;
    float z = 0.0f;
    int32_t n = 0;
    for (int32_t i = 0; i < Actor_GetPlayerPoolCount(); ++i) {
        COURT_ACTOR* a = Actor_GetPoolPlayer(i);
        // Only players with a controller are moved, and only they advance the pattern.
        if (a->control == nullptr || a->control->controllerIndex == -1) continue;
        Place(a, x, z, Actor_GetAngleToOffenseBasket(a));
        // The step grows on every second player and the sign flips on each, which fills a row
        // outward from the middle: the first five stand at x = 0, -274.32, 274.32, -548.64 and
        // 548.64. The next step reaches 822.96, past the width, so a new row begins.
        if (n % 2 == 0) {
            x += PRACTICE_SPREAD_STEP;
            if (x >= PRACTICE_SPREAD_WIDTH) {
                x = 0.0f;
                z += PRACTICE_SPREAD_STEP;
            }
        }
        x = -x;
        ++n;
    }
}

}  // namespace

int32_t Actor_GetStationSpot(COURT_ACTOR* actor, VECTOR4* position, ANGLE16* facing, int32_t ignoreStadium)
{
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    ANGLE16 f = 0;
    // Null outputs are pointed at locals, so the code below can write without checking. From here
    // on a caller who gets 0 without a spot reads the origin and facing 0.
    if (position == nullptr) position = &p;
    if (facing == nullptr) facing = &f;
    *position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    *facing = 0;
    if (actor == nullptr) return 0;
    const int32_t kind = actor->kind;
    switch (kind) {
    case ACTOR_KIND_PLAYER:
        // A contestant always has a spot: the arena's, or else his place in the contestant row.
        return GameType_Is7Sub4() ? (GameMode_DunkActorGetSpot(actor, position, facing), 1) : 0;
    case ACTOR_KIND_BENCH: {
        VECTOR4 seat;
        // Needs the seats to have been filled by Stations_PlaceBench; an actor without one gets 0
        // and the origin.
        if (Actor_GetBenchSeat(actor, &seat) < 0) return 0;
        *position = seat;
        *facing = Math_Atan2ToAngle(-seat.x, 0.0f);
        return 1;
    }
    case ACTOR_KIND_SPECTATOR:
        return GameType_Is7Sub4() ? GameMode_SpectatorGetSpot(actor, position, facing) : 0;
    default: break;
    }
    ROW_TABLE table = TableOf(kind);
    if (table.rows == nullptr) return 0;
    const int32_t index = StationIndex(actor);
    // Only the coaches can be asked for their built-in spot; for the other kinds ignoreStadium has
    // no effect.
    const int32_t mayIgnore = kind == ACTOR_KIND_HEAD_COACH || kind == ACTOR_KIND_ASSISTANT_COACH;
    if (!(mayIgnore && ignoreStadium) && StadiumSpot(kind, index, position, facing)) {
        position->w = 1.0f;
        return 1;
    }
    // The row check comes after the stadium's, so a stadium may give a spot to an index beyond the
    // built-in table.
    if (index < 0 || index >= table.count) return 0;
    return FromRow(table.rows[index], position, facing);
}

int32_t Actor_GetBenchSeat(const COURT_ACTOR* actor, VECTOR4* seat)
{
    int32_t slot = BenchSlot(actor);
    // A result of -1 leaves the caller's seat unwritten.
    if (slot < 0 || g_stations.seats[slot].index < 0) return -1;
    if (seat != nullptr) *seat = g_stations.seats[slot].position;
    return g_stations.seats[slot].index;
}

const STATION_ROW* Stations_GetAnnouncerRow(int32_t index)
{
    // Points at the live row, so its contents change when the next game start picks an
    // arrangement.
    return index == 0 || index == 1 ? &g_stations.announcers[index] : nullptr;
}

const START_SPOT_SET* Stations_GetStartSpots(int32_t gameType)
{
    return gameType >= 0 && gameType < START_SPOT_SETS ? kStartSets[gameType] : &kEmptySet;
}

int32_t Actor_GetStartSpot(COURT_ACTOR* player, VECTOR4* position, ANGLE16* facing)
{
    if (player == nullptr || player->kind != ACTOR_KIND_PLAYER || player->team == nullptr) return 0;
    const START_SPOT_SET* set = Stations_GetStartSpots(Game_GetGameType());
    const bool home = player->team == TeamAI_GetHomeRecord();
    const STATION_ROW* rows = home ? set->home : set->away;
    const int32_t count = home ? set->homeCount : set->awayCount;
    // Counts down the on-court list just as PlaceSide does, so both give the same row as long as
    // the list keeps its order. If the order changes, the answer changes with it.
    int32_t i = 0;
    for (COURT_ACTOR* a = player->team->onCourt; a != nullptr && i < count; a = Actor_NextSameSide(a), ++i) {
        if (a != player) continue;
        // The outputs are written only when the player is found; on a return of 0 they keep their
        // old values.
        if (position != nullptr) *position = VECTOR4{rows[i].x, 0.0f, rows[i].z, 1.0f};
        if (facing != nullptr) *facing = static_cast<ANGLE16>(rows[i].facing);
        return 1;
    }
    return 0;
}

void Stations_PlaceBench()
{
    PlaceBenchSide(TeamAI_GetHomeRecord(), Stadium_GetHomeBenchSeatCount(), Stadium_GetHomeBenchSeat);
    PlaceBenchSide(TeamAI_GetAwayRecord(), Stadium_GetAwayBenchSeatCount(), Stadium_GetAwayBenchSeat);
}

void Stations_PlaceKinds4And5()
{
    const ROW_TABLE tables[2] = {TableOf(ACTOR_KIND_HEAD_COACH), TableOf(ACTOR_KIND_ASSISTANT_COACH)};
    COURT_ACTOR* lists[2] = {Actor_GetHeadCoachList(), Actor_GetAssistantList()};
    for (int32_t t = 0; t < 2; ++t) {
        int32_t k = 0;
        for (COURT_ACTOR* a = lists[t]; a != nullptr; a = Actor_NextInKindList(a), ++k) {
            VECTOR4 p;
            ANGLE16 f;
            // The result is not tested, since 0 also means a built-in row and the coaches do use
            // those.
            Actor_GetStationSpot(a, &p, &f, 0);
            Place(a, p.x, p.z, f);
            // The control mode goes by place in the list, while the spot goes by the coach's side.
            // Actors beyond the table get mode 0.
            Ctrl_SetInputMode(a->control, k < tables[t].count ? tables[t].rows[k].controlMode : 0);
        }
    }
}

void Stations_PlaceOthers()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const int32_t k = a->kind;
        if (k != ACTOR_KIND_CHEERLEADER && k != ACTOR_KIND_MASCOT && k != ACTOR_KIND_CAMERAMAN && k != ACTOR_KIND_MOP_BOY &&
            k != ACTOR_KIND_ANNOUNCER) {
            continue;
        }
        VECTOR4 p;
        ANGLE16 f;
        // Only a stadium spot counts here. A built-in row also returns 0, so without a locator
        // these kinds are parked far off the court, hidden and set aside, and the row's position
        // is dropped.
        if (Actor_GetStationSpot(a, &p, &f, 0)) {
            Place(a, p.x, p.z, f);
        } else {
            Motion_PlaceActor(a, 1, STATION_PARKED, STATION_PARKED);
            a->flags |= ACTOR_HIDDEN | ACTOR_SET_ASIDE;
            Actor_NotePlaceWritten();
        }
    }
}

int32_t Game_PlaceActorsAtStart()
{
    // Forgets the seats of the game before, so a bench actor who gets none this time answers -1.
    for (BENCH_SEAT& seat : g_stations.seats) seat = BENCH_SEAT{VECTOR4{0.0f, 0.0f, 0.0f, 1.0f}, -1};
    const START_SPOT_SET* set = Stations_GetStartSpots(Game_GetGameType());
    BALL_RECORD* ball = Ball_GetGameBall();
    // The home side comes first and so has first claim on the game ball. Both team records must
    // exist, as they are read here without a check.
    ball = PlaceSide(TeamAI_GetHomeRecord()->onCourt, set->home, set->homeCount, ball, 1);
    ball = PlaceSide(TeamAI_GetAwayRecord()->onCourt, set->away, set->awayCount, ball, 0);

    // Drawn for every game type, even when no announcer is placed, so the shared random sequence
    // moves on by the same amount.
    const int32_t variant = static_cast<int32_t>(Rand_GlobalNext64() & 1u);
    g_stations.announcers[0] = kAnnouncerVariants[variant][0];
    g_stations.announcers[1] = kAnnouncerVariants[variant][1];

    // Comes after the announcers' rows are filled, because the station lookup reads them.
    if (set->placeStations || GameType_Is4Sub1()) {
        Stations_PlaceBench();
        Stations_PlaceOthers();
    }

    int32_t i = 0;
    for (COURT_ACTOR* a = Actor_GetRefereeList(); a != nullptr && i < set->extraCount; a = Actor_NextInKindList(a), ++i) {
        const STATION_ROW& row = set->extra[i];
        Mvs_StandActor(a);
        Place(a, row.x, row.z, row.facing);
        // With the default set the third referee takes the game ball here. In practice the first
        // home player already has it, so this referee gets the next ball, if there is one.
        if (row.holdsBall && ball != nullptr && !Game_IsSpecialEventType()) {
            Ball_AttachToActor(ball, a);
            ball = Ball_GetNext(ball);
        }
        Ctrl_SetInputMode(a->control, row.controlMode);
    }

    // The coaches are placed for every game type, outside the placeStations test.
    Stations_PlaceKinds4And5();
    // Has to follow all the hand-outs: ball now points at the first one nobody took.
    RackSpareBalls(ball);
    AssignControllers();
    // Must come after AssignControllers, since it moves only players whose controller index is
    // set. It overrides the start spots they were given above.
    if (Game_GetGameType() == GAME_TYPE_PRACTICE) SpreadPracticePlayers();
    return Ctrl_ResetForPlay();
}
