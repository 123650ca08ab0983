/*
 * Gives the director columns on the arena's camera flights and on the shooter and ball of a
 * shootout, and starts flights on command. The shootout is walked by references: kind 250 leads to
 * 247 and 249, 247 to the shooter as 246, and 249 to the running round as 248. The ball columns of
 * 248 share Counter, which turns the round's ball into a zero-based number. Nothing is kept here:
 * each getter asks the game at the time of the call and returns 0 when it has no value.
 */
#include "basketball/code/director/stadiumkinds.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/director/kindcolumns.h"
#include "common/code/arena/stadium.h"
#include "common/code/content/lens.h"
#include "common/code/gamemodes/gamesettings.h"

using namespace dirkinds;

namespace {

constexpr int32_t kRack = 5;  // balls to a rack

int32_t FlightCount(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Stadium_GetFlightCount()); }
int32_t FlightPlaying(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Stadium_IsFlightPlaying() ? 1 : 0);
}

int32_t CurrentShooter(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetActor(out, GameMode_ShootoutGetShooter()); }

int32_t ShooterActor(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetActor(out, Ref<COURT_ACTOR>(o)); }

int32_t ShooterIsComputer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* shooter = Ref<COURT_ACTOR>(o);
    // A shooter without a control has no value, which differs from the 0 given for one whose
    // controller index is not -1.
    if (shooter == nullptr || shooter->control == nullptr) return 0;
    return DirValue_SetInt(out, shooter->control->controllerIndex == -1 ? 1 : 0);
}

int32_t BallState(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The round is asked for in this game type alone; in any other the chain to kind 248 ends here
    // with no value.
    if (!GameType_Is7Sub3()) return 0;
    return DirValue_SetKindRef(out, 248, GameMode_ShootoutGetRound());
}

// The place of the round's next ball in the ball list; false for an empty reference or no ball.
bool Counter(const DIRECTOR_VALUE* o, int32_t* n)
{
    const SHOOTOUT_ROUND* round = Ref<SHOOTOUT_ROUND>(o);
    // An empty reference is given the same -1 as a missing ball, so one test covers both, and n is
    // left unwritten on false.
    const int32_t number = round != nullptr ? GameMode_ShootoutGetBallNumber(round->ball) : -1;
    if (number < 0) return false;
    *n = number;
    return true;
}

int32_t BallInRack(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t n = 0;
    // Ball numbers start at 0 and the result at 1: number 7 is ball 7 % 5 + 1 = 3 of its rack.
    return Counter(o, &n) ? DirValue_SetInt(out, n % kRack + 1) : 0;
}

int32_t Rack(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t n = 0;
    // Number 7 lies in rack 7 / 5 + 1 = 2, and numbers 0 to 4 in rack 1.
    return Counter(o, &n) ? DirValue_SetInt(out, n / kRack + 1) : 0;
}

int32_t FirstOfRack(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t n = 0;
    return Counter(o, &n) ? DirValue_SetInt(out, n % kRack == 0 ? 1 : 0) : 0;
}

const std::array<DIRECTOR_COLUMN, 3> k236 = {Object(1, &FlightCount), Object(1, &FlightPlaying), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k250 = {Object(247, &Same<247>), Object(249, &Same<249>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k247 = {Object(246, &CurrentShooter), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k246 = {Object(180, &ShooterActor), Object(1, &ShooterIsComputer), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k249 = {Object(248, &BallState), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k248 = {Object(1, &BallInRack), Object(1, &Rack), Object(1, &FirstOfRack), kEnd};

// The subtracted one is the closing kEnd, so these check the real columns.
static_assert(k236.size() - 1 == 2 && k250.size() - 1 == 2 && k247.size() - 1 == 1 && k246.size() - 1 == 2);
static_assert(k249.size() - 1 == 1 && k248.size() - 1 == 3);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(236, k236), Entry(250, k250), Entry(247, k247), Entry(246, k246), Entry(249, k249), Entry(248, k248),
};

}  // namespace

// The flight's own start refuses an index at or past the usable flights.
void DirCmd_PlayStadiumAnim(DIRECTOR_BYTE index)
{
    DepthOfField_Reset();
    // Only the low byte of the argument counts, so the index passed on is 0 to 255.
    Stadium_PlayFlight(static_cast<int32_t>(index & 0xFFu));
}

void DirCmd_PlayRandomStadiumAnim()
{
    DepthOfField_Reset();
    Stadium_PlayRandomFlight();
}

const DIRVALUE_KIND_ENTRY* StadiumKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
