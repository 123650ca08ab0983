/*
 * Keeps a running grade for each controller and raises or lowers it as plays happen. Event
 * functions go through Grade_AddEvent, which counts repeats and takes the change from kEvents or a
 * case of its own, while the rule checks bring their own change to AddWithClutch. Both paths
 * triple the change in the clutch and show a title on the overlay. Grade_Update gathers times by
 * player slot in g_grade while play is live, and a change of possession judges and restarts them.
 * Grade_Init has to run first, since it sets the start grades and the zones.
 */
#include "basketball/code/grade.h"

#include "basketball/code/ai/shotchance.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gradeoverlay.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/courtbounds.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/gametimer.h"

namespace {

// Rows of g_grade.counters, with one column for each controller.
enum : int32_t {
    COUNT_ASSISTS, COUNT_GOOD_SHOTS, COUNT_REBOUNDS, COUNT_BLOCKS, COUNT_STEALS, COUNT_FOULS, COUNT_BAD_SHOTS,
    COUNT_TURNOVERS,
};
// Sets of neither two nor three throws fall under FREE_THROW_OTHER and are not graded as a set.
enum : int32_t { FREE_THROW_OTHER, FREE_THROW_TWO, FREE_THROW_THREE };
enum : uint32_t { GRADE_FLAG_DOUBLE = 0x1 };

constexpr uint32_t kTextBase = 0x6B2E4001u;  // announcement k: kTextBase + 2k
constexpr uint32_t Text(int32_t k) { return kTextBase + 2u * static_cast<uint32_t>(k); }

// Base change and announcement of every type; 9 and 10, 7 and 26, 25 and 32 share a text.
constexpr GRADE_EVENT kEvents[GRADE_EVENT_TYPES] = {
    {4, Text(0)},   {4, Text(1)},   {1, Text(2)},   {1, Text(3)},   {1, Text(4)},   {1, Text(5)},
    {1, Text(6)},   {2, Text(7)},   {2, Text(8)},   {4, Text(9)},   {3, Text(9)},   {2, Text(10)},
    {3, Text(11)},  {1, Text(12)},  {1, Text(13)},  {1, Text(14)},  {1, Text(15)},  {1, Text(16)},
    {1, Text(17)},  {2, Text(18)},  {3, Text(19)},  {1, Text(20)},  {1, Text(21)},  {-3, Text(22)},
    {-3, Text(23)}, {-3, Text(24)}, {-3, Text(7)},  {-1, Text(25)}, {-2, Text(26)}, {-1, Text(27)},
    {-1, Text(28)}, {-3, Text(29)}, {-3, Text(24)}, {-2, Text(30)}, {-1, Text(31)}, {-1, Text(32)},
    {-1, Text(33)}, {-1, Text(34)}, {-1, Text(35)}, {-1, Text(36)}, {-2, Text(37)}, {-1, Text(38)},
    {4, Text(39)},
};
static_assert(sizeof(kEvents) / sizeof(kEvents[0]) == GRADE_EVENT_TYPES);

constexpr float kClutchClock = 120.0f;
constexpr float kClutchIntensity = 0.9f;
constexpr float kEndSeconds = 4.0f;
constexpr float kRepeatWindow = 3.0f;     // seconds a spacing fault may last
constexpr float kLongPossession = 18.0f;  // seconds of game clock
// Floor distances are in centimetres, as for kBalanceDepth below, so this is three feet.
constexpr float kCrowdDistance = 91.44f;
constexpr float kHoldDrift = 45.72f;
constexpr float kHoldLimit = 5.0f;
constexpr float kWatchWindow = 2.0f;
constexpr float kPassTargetWindow = 1.5f;
constexpr float kHelpDistance = 304.8f;
constexpr float kArcBand = 152.4f;
constexpr float kCourtSideX = 258.47f;
constexpr float kCornerNear = COURT_EDGE_CORNER_REACH;
constexpr float kLineNear = COURT_EDGE_LINE_REACH;
constexpr float kBadShotClock = 4.0f;
constexpr float kBalanceDepth = 518.16f;  // cm into the frontcourt
constexpr float kSideLineNear = 152.4f;
constexpr int32_t kTransitionSet = 21;

GRADE_STATE g_grade;

int32_t ValidController(int32_t c) { return c >= 0 && c < GRADE_CONTROLLERS; }


// A change of -3 becomes -9 in the clutch, and 0 stays 0.
int32_t Clutch(int32_t d) { return Grade_IsClutch() ? 3 * d : d; }

// A rule that grades on its own: clutch only, no repetition rules.
void AddWithClutch(COURT_ACTOR* player, int32_t type, int32_t d)
{
    int32_t c = Grade_GetControllerIndex(player);
    if (!ValidController(c)) return;
    d = Clutch(d);
    if (d != 0) {
        g_grade.grade[c] += d;
        g_grade.lastType[c] = type;
        g_grade.lastTime[c] = Gameplay_GetTime();
    }
    // The title's sign and text come from the table and not from d, so type must be a valid index
    // into kEvents.
    GradeOverlay_ShowTitle(c, kEvents[type].change > 0, kEvents[type].textId);
}

// Turns team numbers 1 to GRADE_SLOTS into array indexes from 0. A null actor or another number
// gives -1, which callers have to test before they index with it.
int32_t SlotOf(const COURT_ACTOR* actor)
{
    int32_t n = actor != nullptr ? Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(actor)) : 0;
    return n >= 1 && n <= GRADE_SLOTS ? n - 1 : -1;
}

int32_t PlayersPerSide()
{
    int32_t n = Game_GetPlayersPerSide();
    return n < GRADE_SLOTS ? n : GRADE_SLOTS;
}

COURT_ACTOR* Next(const COURT_ACTOR* a) { return Actor_NextSameSide(a); }

int32_t OnOffence(const COURT_ACTOR* a) { return a != nullptr && a->team != nullptr && a->team == Game_GetState()->offence; }

float AttackZ(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetFloorPosition(a, &p);
    // The direction folds both halves into one: with a direction of -1, a z of -600 becomes 600. A
    // positive result therefore means the half he attacks.
    return p.z * static_cast<float>(Actor_GetAttackDirection(a));
}

float Distance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    VECTOR4 p, q;
    Actor_GetFloorPosition(a, &p);
    Actor_GetFloorPosition(b, &q);
    float dx = p.x - q.x, dz = p.z - q.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The role test of an offensive player by court slot: 1 when he stands where his game says not to.
int32_t FailsRoleTest(COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    if (r == nullptr) return 0;
    int32_t close = AI_GetRatingShotClose(r);
    int32_t r13 = AI_GetRating13(r);
    // Slots 0 to 2 are judged by ratings alone, and both must be low. Ratings of 70 close and 62
    // for r13 do not fail in slot 0, because 62 is above 60, but they fail in slot 1. The
    // remaining slots depend on the zone test and the three-point rating.
    switch (slot) {
    case 0: return close <= 75 && r13 <= 60;
    case 1: return close <= 75 && r13 <= 65;
    case 2: return close <= 70 && r13 <= 65;
    default: return Court_AreAllInZone(a) && AI_GetRatingShotThree(r) <= 60;
    }
}

// At a change of possession: the spacing and help-defence times of the possession that ended.
void EvaluatePossession(TEAM_AI_RECORD* lost)
{
    if (lost == nullptr) return;
    for (COURT_ACTOR* a = lost->onCourt; a != nullptr; a = Next(a)) {
        int32_t s = SlotOf(a);
        if (s < 0) continue;
        // This mark outlives the times cleared at the end of the function, because
        // Grade_CheckLongPossession reads it later.
        g_grade.crowded[s] = 0;
        if (g_grade.crowdingTime[s] > kRepeatWindow) {
            AddWithClutch(a, GRADE_CROWDING, -1);
            g_grade.crowded[s] = 1;
        }
    }
    // Both teams share the slot indexes without mixing: crowdingTime is filled for the attackers,
    // lostManTime and wrongSide for the defenders.
    TEAM_AI_RECORD* defence = lost->opponent;
    for (COURT_ACTOR* a = defence != nullptr ? defence->onCourt : nullptr; a != nullptr; a = Next(a)) {
        int32_t s = SlotOf(a);
        // Exactly 3 seconds is still allowed. At 3.5 seconds the defender loses 1, or 2 when he
        // was also on the wrong side, and the clutch makes that 3 or 6.
        if (s < 0 || !(g_grade.lostManTime[s] > kRepeatWindow)) continue;
        AddWithClutch(a, GRADE_LOST_MAN, g_grade.wrongSide[s] ? -2 : -1);
    }
    std::memset(g_grade.crowdingTime, 0, sizeof(g_grade.crowdingTime));
    std::memset(g_grade.lostManTime, 0, sizeof(g_grade.lostManTime));
    std::memset(g_grade.wrongSide, 0, sizeof(g_grade.wrongSide));
}

void UpdateMisplaced(float dt)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || !OnOffence(holder) || !(AttackZ(holder) > 0.0f)) return;
    for (COURT_ACTOR* a = Game_GetState()->offence->onCourt; a != nullptr; a = Next(a)) {
        int32_t s = SlotOf(a);
        // The time adds up over the possession and need not be continuous.
        // Grade_CheckLongPossession compares the sum with kRepeatWindow.
        if (s >= 0 && FailsRoleTest(a, s)) g_grade.misplacedTime[s] += dt;
    }
}

void UpdateCrowding(float dt)
{
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    int32_t state = TeamPlay_GetPlayState(offence);
    if (state != 0 && state != 6) return;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = Next(a)) {
        // Starting after a measures each pair once. A player close to two teammates gains dt from
        // both pairs, so he passes the 3-second limit after 1.5 seconds.
        for (COURT_ACTOR* b = Next(a); b != nullptr; b = Next(b)) {
            if (Distance(a, b) >= kCrowdDistance) continue;
            int32_t sa = SlotOf(a), sb = SlotOf(b);
            if (sa >= 0) g_grade.crowdingTime[sa] += dt;
            if (sb >= 0) g_grade.crowdingTime[sb] += dt;
        }
    }
}

void UpdateBallStopping(float dt)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // The previous holder is judged only when the holder changes, which includes a change to
    // nobody. The hold limit is therefore tested once per hold, after its full length is known.
    if (holder != g_grade.holder) {
        COURT_ACTOR* previous = g_grade.holder;
        if (previous != nullptr && g_grade.holdTime > kHoldLimit && Strategy_GetOffenseMode(previous->team) != 1) {
            AddWithClutch(previous, GRADE_BALL_STOPPING, -3);
        }
        g_grade.holder = holder;
        g_grade.holdTime = 0.0f;
        g_grade.holderDistance = holder != nullptr ? AI_GetDistToAttackBasket(holder) : 0.0f;
        return;
    }
    if (holder == nullptr) return;
    // The hold time grows while he stays within kHoldDrift of his distance to the basket at the
    // start of the hold. Moving farther off or posting up pauses the time but does not reset it.
    if (std::fabs(AI_GetDistToAttackBasket(holder) - g_grade.holderDistance) <= kHoldDrift && !Mvs_IsInPostUp(holder)) {
        g_grade.holdTime += dt;
    }
}

void UpdateHelpDefence(float dt)
{
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    if (Ball_GetHolderPlayer() == nullptr) return;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = Next(a)) {
        // One attacker who is not yet in the front half ends the whole update, so no defender
        // gains time before the entire attack has crossed.
        if (!(AttackZ(a) > 0.0f)) return;
    }
    TEAM_AI_RECORD* defence = offence->opponent;
    for (COURT_ACTOR* d = defence != nullptr ? defence->onCourt : nullptr; d != nullptr; d = Next(d)) {
        int32_t s = SlotOf(d);
        COURT_ACTOR* man = Defense_GetMatchup(d);
        if (s < 0 || man == nullptr) continue;
        VECTOR4 manSpot;
        Actor_GetFloorPosition(man, &manSpot);
        float beyond = Court_DistanceBeyondArcForOffence(&manSpot);
        // A man this far outside the arc clears what his defender has gathered. Being near the
        // spot, by contrast, only pauses the time.
        if (beyond >= kArcBand) {
            g_grade.lostManTime[s] = 0.0f;
            g_grade.wrongSide[s] = 0;
            continue;
        }
        VECTOR4 spot{0.0f, 0.0f, 0.0f, 1.0f}, p, q;
        if (const DEFENDER_STATE* state = Defense_GetDefenderState(d)) spot = state->spot;
        Actor_GetFloorPosition(d, &p);
        float dx = p.x - spot.x, dz = p.z - spot.z;
        if (std::sqrt(dx * dx + dz * dz) > kHelpDistance) {
            g_grade.lostManTime[s] += dt;
            Actor_GetFloorPosition(man, &q);
            // Once set, the mark stays until the times are cleared, even if the defender returns
            // to his man's side of the floor.
            if ((p.x > 0.0f) != (q.x > 0.0f)) g_grade.wrongSide[s] = 1;
        }
    }
}

// Floor balance, once a possession: when the holder first goes deep into his frontcourt, the
// deepest teammates are credited for standing on the other side of the floor from the ball.
void UpdateFloorBalance()
{
    if (g_grade.floorBalanceDone) return;
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->team != offence || !(AttackZ(holder) > kBalanceDepth)) return;
    if (offence->opponent != nullptr && Defense_GetSet(offence->opponent) == kTransitionSet) return;
    // Set only after the tests above, so a frame that fails them leaves the check open for later.
    // From here on the possession's one check is spent, even if nobody earns credit.
    g_grade.floorBalanceDone = 1;

    COURT_ACTOR* deepest[2] = {nullptr, nullptr};
    float depth[2] = {0.0f, 0.0f};
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = Next(a)) {
        if (a == holder) continue;
        const float z = AttackZ(a);
        // Keeps the two greatest depths in one pass. Depths of 600, 700 and 650 leave 700 first
        // and 650 second: 700 pushes 600 down, then 650 replaces it.
        if (deepest[0] == nullptr || z > depth[0]) {
            deepest[1] = deepest[0];
            depth[1] = depth[0];
            deepest[0] = a;
            depth[0] = z;
        } else if (deepest[1] == nullptr || z > depth[1]) {
            deepest[1] = a;
            depth[1] = z;
        }
    }
    if (deepest[0] == nullptr) return;

    VECTOR4 p;
    Actor_GetFloorPosition(holder, &p);
    const int32_t kind = TeamPlay_GetPlayKind(offence);
    if (kind == 1 || kind == 3 || kind == 5) {
        int32_t side = Grade_CourtSide(holder);
        // A holder at the edge of his side facing the middle plays from the middle.
        if (side != 0 && std::fabs(p.x) - kCourtSideX < kSideLineNear) {
            // The sine of the facing angle is its x part. A sign opposite to side means that he
            // faces the middle.
            const float facingX = std::sin(static_cast<float>(Anm_GetActorFacing(holder)) * MATH_ANGLE_TO_RADIANS);
            if (facingX * static_cast<float>(side) < 0.0f) side = 0;
        }
        const int32_t s0 = Grade_CourtSide(deepest[0]);
        // Without a second teammate s1 takes the holder's side, so the tests below never credit a
        // null player.
        const int32_t s1 = deepest[1] != nullptr ? Grade_CourtSide(deepest[1]) : side;
        if (s0 != side) {
            AddWithClutch(deepest[0], GRADE_FLOOR_BALANCE, 1);
            // The second player earns credit only on a side that neither the holder nor the first
            // one has. With the holder at 1, teammates at 0 and -1 both earn it, but of two at -1
            // only the deepest does.
            if (s1 != side && s1 != s0) AddWithClutch(deepest[1], GRADE_FLOOR_BALANCE, 1);
        } else if (s1 != side) {
            AddWithClutch(deepest[1], GRADE_FLOOR_BALANCE, 1);
        }
    } else if (kind == 2 || kind == 4) {
        VECTOR4 q;
        Actor_GetFloorPosition(deepest[0], &q);
        // These play kinds compare plain signs of x, without the middle band of Grade_CourtSide.
        const int32_t hs = (p.x > 0.0f) - (p.x < 0.0f);
        const int32_t ds = (q.x > 0.0f) - (q.x < 0.0f);
        if (hs != ds) AddWithClutch(deepest[0], GRADE_FLOOR_BALANCE, 1);
    }
}

}  // namespace

const GRADE_EVENT* Grade_GetEvent(int32_t type) { return type >= 0 && type < GRADE_EVENT_TYPES ? &kEvents[type] : nullptr; }
const GRADE_STATE* Grade_GetState() { return &g_grade; }

void Grade_Init()
{
    std::memset(&g_grade, 0, sizeof(g_grade));
    // The zones are laid out for an attack towards positive z, and Grade_IsInGradeZone turns the
    // tested point to match.
    g_grade.zones[0] = {0, 0.0f, 1363.98f, 670.56f, 121.92f};
    g_grade.zones[1] = {0, -670.56f, 1333.5f, 137.16f, 152.4f};
    g_grade.zones[2] = {0, 670.56f, 1333.5f, 137.16f, 152.4f};
    g_grade.zones[3] = {1, 0.0f, 1096.01f, 213.36f, 213.36f};
    // With this value the elapsed time in Grade_CheckLongPossession comes out hugely negative, so
    // no possession counts as long before a real one sets the clock.
    g_grade.possessionClock = -FLT_MAX;
    g_grade.passTargetTime = FLT_MAX;
    for (int32_t c = 0; c < GRADE_CONTROLLERS; ++c) {
        g_grade.grade[c] = GRADE_START;
        g_grade.lastTime[c] = -3.0f;
    }
}

void Grade_Shutdown() { std::memset(&g_grade, 0, sizeof(g_grade)); }

int32_t Grade_IsClutch()
{
    // Period 4 and every overtime qualify, but the clock, score band and intensity conditions must
    // hold as well.
    return Game_GetPeriod() > 3 && Game_GetGameClock() < kClutchClock && GameFlow_GetScoreBand() == 0 &&
           GameFlow_GetIntensity() > kClutchIntensity;
}

void Grade_AddEvent(int32_t c, int32_t t, uint32_t flags)
{
    // Controller indexes run to 13; anything else (the computer's -1) is never graded.
    if (!ValidController(c) || t < 0 || t >= GRADE_EVENT_TYPES) return;
    int32_t d = kEvents[t].change;
    // Counts run on until Grade_Init or Grade_Shutdown clears the state, so the limits below apply
    // across possessions and periods.
    int32_t(&n)[GRADE_COUNTERS][GRADE_CONTROLLERS] = g_grade.counters;
    switch (t) {
    case GRADE_ASSIST:
        // The count is raised before the test, so the eighth assist is the first to bring 5. The
        // other raised counts work in the same way.
        if (++n[COUNT_ASSISTS][c] > 7) d = 5;
        break;
    case GRADE_GOOD_SHOT:
        if (++n[COUNT_GOOD_SHOTS][c] > 12) {
            // With no player found for the controller, SlotOf gives -1 and slot becomes 0, which
            // takes the change of 3.
            int32_t slot = SlotOf(Grade_FindPlayerByController(c)) + 1;
            d = slot == 4 || slot == 5 ? 2 : 3;
        }
        break;
    case GRADE_OFFENSIVE_REBOUND:
    case GRADE_DEFENSIVE_REBOUND:
        if (++n[COUNT_REBOUNDS][c] > 10) d = t == GRADE_OFFENSIVE_REBOUND ? 3 : 2;
        break;
    case GRADE_BLOCK:
        if (++n[COUNT_BLOCKS][c] > 3) d = 4;
        break;
    case GRADE_STEAL:
        if (++n[COUNT_STEALS][c] > 3) d = 3;
        break;
    case GRADE_CHARGING:
    case GRADE_EVENT_33:
    case GRADE_SHOOTING_FOUL_ON_TARGET:
        // These types read the foul count without raising it, since GRADE_FOUL does that. From the
        // seventh counted foul on they cost nothing more.
        if (n[COUNT_FOULS][c] > 6) d = 0;
        break;
    case GRADE_BAD_SHOT:
        if (++n[COUNT_BAD_SHOTS][c] > 10) d = -3;
        break;
    case GRADE_TURNOVER:
        if (++n[COUNT_TURNOVERS][c] > 3) d = -3;
        break;
    case GRADE_FOUL:
        if (++n[COUNT_FOULS][c] > 6) d = -4;
        break;
    default:
        break;
    }
    d = Clutch(d);
    // Doubling comes on top of the clutch factor: -3 becomes -9 and then -18.
    if (flags & GRADE_FLAG_DOUBLE) d *= 2;
    // A change of 0 leaves the last type and time alone, but the title below still appears.
    if (d != 0) {
        g_grade.grade[c] += d;
        g_grade.lastType[c] = t;
        g_grade.lastTime[c] = Gameplay_GetTime();
    }
    GradeOverlay_ShowTitle(c, kEvents[t].change > 0, kEvents[t].textId);
}

void Grade_AddEventFor(COURT_ACTOR* player, int32_t type)
{
    int32_t c = Grade_GetControllerIndex(player);
    if (c >= 0) Grade_AddEvent(c, type, 0);
}

int32_t Grade_GetControllerIndex(const COURT_ACTOR* player)
{
    // A player without a control record gives -1, which the grading functions ignore.
    return player != nullptr && player->control != nullptr ? player->control->controllerIndex : -1;
}

int32_t Grade_GetGrade(int32_t c) { return ValidController(c) ? g_grade.grade[c] : 0; }

COURT_ACTOR* Grade_FindPlayerByController(int32_t c)
{
    if (!ValidController(c)) return nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkA)) {
        if (Grade_GetControllerIndex(a) == c) return a;
    }
    return nullptr;
}

// ---- Wrappers ----

void Grade_OnAssist(COURT_ACTOR* passer) { Grade_AddEventFor(passer, GRADE_ASSIST); }
void Grade_OnBlock(COURT_ACTOR* blocker) { Grade_AddEventFor(blocker, GRADE_BLOCK); }

void Grade_OnTurnover(COURT_ACTOR* player)
{
    Grade_AddEventFor(player, GRADE_TURNOVER);
    // Both watched defenders share the credit if the watched handler loses the ball less than 2
    // seconds after the note. The watch is dropped below either way, so an older note cannot pay
    // for a later turnover.
    if (player != nullptr && player == g_grade.watchHandler && Gameplay_GetTime() - g_grade.watchTime < kWatchWindow) {
        for (COURT_ACTOR* d : g_grade.watchDefenders) {
            if (d != nullptr) AddWithClutch(d, GRADE_FORCED_TURNOVER, 2);
        }
    }
    g_grade.watchDefenders[0] = g_grade.watchDefenders[1] = g_grade.watchHandler = nullptr;
}

void Grade_OnSteal(COURT_ACTOR* stealer)
{
    Grade_AddEventFor(stealer, GRADE_STEAL);
    // A stealer who also made the deflection or the trap gets only the steal. Both notes are
    // cleared afterwards, so they pay at most once.
    if (g_grade.deflector != nullptr && g_grade.deflector != stealer) Grade_AddEventFor(g_grade.deflector, GRADE_DEFLECTION_STEAL);
    if (g_grade.trapper != nullptr && g_grade.trapper != stealer) Grade_AddEventFor(g_grade.trapper, GRADE_TRAP_STEAL);
    g_grade.deflector = g_grade.trapper = nullptr;
}

void Grade_OnRebound(COURT_ACTOR* rebounder)
{
    if (rebounder == nullptr) return;
    int32_t offensive = OnOffence(rebounder);
    Grade_AddEventFor(rebounder, offensive ? GRADE_OFFENSIVE_REBOUND : GRADE_DEFENSIVE_REBOUND);
    if (offensive) {
        TEAM_AI_RECORD* defence = rebounder->team->opponent;
        for (COURT_ACTOR* d = defence != nullptr ? defence->onCourt : nullptr; d != nullptr; d = Next(d)) {
            if (Defense_GetMatchup(d) != rebounder) continue;
            // Has to come before Grade_CreditBoxOuts: a defender whose man took the rebound loses
            // his box-out record here, and the records that remain are then credited.
            Grade_ClearBoxOut(d);
            Grade_AddEventFor(d, GRADE_MAN_REBOUNDED);
        }
    }
    Grade_CreditBoxOuts();
}

void Grade_CreditBoxOuts()
{
    for (GRADE_BOXOUT_RECORD& b : g_grade.boxOuts) {
        if (b.actor != nullptr) AddWithClutch(b.actor, GRADE_BOX_OUT, 1);
        // Emptying each record as it is paid lets Grade_Update call this again at the change of
        // possession without a second credit.
        b = {nullptr, 0.0f};
    }
}

void Grade_OnCharge(COURT_ACTOR* defender, COURT_ACTOR* charger)
{
    Grade_AddEventFor(defender, Defense_GetMatchup(defender) == charger ? GRADE_CHARGE_DRAWN_OWN_MAN : GRADE_CHARGE_DRAWN);
    Grade_AddEventFor(charger, GRADE_CHARGING);
}

void Grade_OnFoul(COURT_ACTOR* fouler, COURT_ACTOR* fouled)
{
    Grade_AddEventFor(fouler, GRADE_FOUL);
    // Only a foul by the defending team can earn the fouled player credit, and strategy states 3
    // and 4 rule that out too.
    if (fouler == nullptr || fouler->team == nullptr || fouler->team != Game_GetState()->defence) return;
    int32_t strategy = Strategy_GetState();
    if (strategy != 3 && strategy != 4) Grade_AddEventFor(fouled, GRADE_FOUL_DRAWN);
}

void Grade_OnGoaltending(COURT_ACTOR* goaltender)
{
    Grade_AddEventFor(goaltender, OnOffence(goaltender) ? GRADE_OFFENSIVE_GOALTENDING : GRADE_DEFENSIVE_GOALTENDING);
}

void Grade_OnDefendBall(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder != nullptr && holder == Defense_GetMatchup(attacker)) {
        VECTOR4 p;
        Actor_GetFloorPosition(defender, &p);
        // The holder's attack direction selects the end of the court whose zones are tested.
        int32_t in = Grade_IsInGradeZone(Actor_GetAttackDirection(holder), p.x, p.z);
        Grade_AddEventFor(defender, in ? GRADE_DEFEND_IN_ZONE : GRADE_DEFEND_BALL);
    } else {
        Grade_AddEventFor(defender, GRADE_DEFEND_OFF_BALL);
    }
}

namespace {
void OnBasket(COURT_ACTOR* scorer)
{
    if (scorer == nullptr) return;
    TEAM_AI_RECORD* defence = scorer->team != nullptr ? scorer->team->opponent : nullptr;
    for (COURT_ACTOR* d = defence != nullptr ? defence->onCourt : nullptr; d != nullptr; d = Next(d)) {
        // Every defender matched to the scorer is charged, not just the first one found.
        if (Defense_GetMatchup(d) == scorer) Grade_AddEventFor(d, GRADE_MAN_SCORED);
    }
    if (Grade_IsEndOfHalfOrGame(Game_GetPeriod(), Game_GetGameClock())) Grade_AddEventFor(scorer, GRADE_LAST_SECONDS_BASKET);
}
}  // namespace

void Grade_OnTwoPointBasket(COURT_ACTOR* scorer) { OnBasket(scorer); }
void Grade_OnThreePointBasket(COURT_ACTOR* scorer) { OnBasket(scorer); }

void Grade_OnShootingFoul(COURT_ACTOR* fouler, COURT_ACTOR* shooter)
{
    if (g_grade.passTarget == nullptr || shooter != g_grade.passTarget) return;
    // The time left counts down, so the noted time minus the present one is the time since the
    // note. A note at 300 seconds and a foul at 299 give 1, inside the 1.5-second window.
    if (g_grade.passTargetTime - Game_GetTimeLeftInRegulation() < kPassTargetWindow) {
        Grade_AddEventFor(fouler, GRADE_SHOOTING_FOUL_ON_TARGET);
    }
}

void Grade_OnBallGained(COURT_ACTOR* player, BALL_RECORD* ball)
{
    if (Game_GetPhase() != PHASE_LIVE || player == nullptr) return;
    // The two tests are alternatives, so one gain brings at most one loose-ball event.
    if (ball != nullptr && Ball_GetState(ball) == 7 && player->kind == ACTOR_KIND_PLAYER && Actor_IsInBounds(player)) {
        Grade_AddEventFor(player, GRADE_LOOSE_BALL);
    } else if (player->moveState != nullptr && MoveState_GetKind(player->moveState) == 0x0F) {
        Grade_AddEventFor(player, GRADE_LOOSE_BALL);
    }
}

void Grade_StartFreeThrowSet()
{
    // Has to run at the start of every set, or made throws from the last one would count towards
    // this one.
    g_grade.freeThrowsMade = 0;
    int32_t awarded = Game_GetFreeThrowsAwarded();
    g_grade.freeThrowKind = awarded == 2 ? FREE_THROW_TWO : (awarded == 3 ? FREE_THROW_THREE : FREE_THROW_OTHER);
}

void Grade_OnFreeThrowMade(COURT_ACTOR* shooter)
{
    if (g_grade.freeThrowKind == FREE_THROW_OTHER) return;
    ++g_grade.freeThrowsMade;
    // The throws left must already exclude this one when the call comes, as 0 is taken to mean
    // that the set is over.
    if (Game_GetFreeThrowsLeft() == 0 && g_grade.freeThrowKind == FREE_THROW_THREE && g_grade.freeThrowsMade == 3) {
        AddWithClutch(shooter, GRADE_THREE_OF_THREE, 1);
    }
}

void Grade_OnFreeThrowMissed(COURT_ACTOR* shooter)
{
    // Only a set with no throw made is punished, and only at its last throw. One made throw out of
    // three spares the shooter the loss.
    if (Game_GetFreeThrowsLeft() != 0 || g_grade.freeThrowsMade != 0) return;
    if (g_grade.freeThrowKind == FREE_THROW_TWO) AddWithClutch(shooter, GRADE_TWO_MISSED, -1);
    if (g_grade.freeThrowKind == FREE_THROW_THREE) AddWithClutch(shooter, GRADE_THREE_MISSED, -2);
}

void Grade_OnTwoPlayerEvent(COURT_ACTOR* a, COURT_ACTOR* b, const VECTOR4* position)
{
    float distance = 0.0f;
    int32_t edge = position != nullptr ? Court_ClassifyEdge(position, Game_GetOffenseDirection(), &distance) : 0;
    int32_t near = (edge == COURT_EDGE_CORNER && distance <= kCornerNear) || (edge == COURT_EDGE_LINE && distance <= kLineNear);
    for (COURT_ACTOR* p : {a, b}) {
        Grade_AddEventFor(p, GRADE_FORCED_TURNOVER);
        // Near a corner or line this comes on top of the forced turnover, so each of the two
        // players gets both events.
        if (near) Grade_AddEventFor(p, GRADE_TWO_PLAYER_EDGE);
    }
}

void Grade_OnShotReleased(COURT_ACTOR* shooter, float chance, float contest, COURT_ACTOR* defender)
{
    // Runs before the shooter is tested, so the long-possession check happens even for a null
    // shooter.
    Grade_CheckLongPossession();
    std::memset(g_grade.crowdingTime, 0, sizeof(g_grade.crowdingTime));
    if (shooter == nullptr) return;
    // Only classes 2 and 3 have good and bad bands. Classes 0 and 1 match neither, so such shots
    // bring no shot-quality event.
    int32_t shotClass;
    if (shooter->moveState != nullptr && MoveState_GetKind(shooter->moveState) == 0x29) {
        shotClass = 0;
    } else if (Court_AreAllInZone(shooter)) {
        shotClass = 3;
    } else if (Game_GetPhase() == PHASE_FREE_THROWS || Game_GetPhase() == PHASE_FREE_THROW) {
        shotClass = 1;
    } else {
        shotClass = 2;
    }
    if (Game_GetPhase() == PHASE_LIVE) {
        if (Grade_InGoodShotBand(shotClass, chance)) {
            Grade_AddEventFor(shooter, GRADE_GOOD_SHOT);
        } else if (Grade_InBadShotBand(shotClass, chance) && Game_GetGameClock() >= kBadShotClock) {
            // A poor shot in the last 4 seconds of the game clock is not held against the shooter.
            Grade_AddEventFor(shooter, GRADE_BAD_SHOT);
        }
    }
    // A contest of 0.65 counts only if Shot_GetContest also gives at least 0.6 for the shooter,
    // while 0.7 is enough alone.
    if (defender != nullptr && ((Shot_GetContest(shooter) >= 0.6f && contest >= 0.6f) || contest >= 0.7f)) {
        Grade_AddEventFor(defender, GRADE_CONTEST);
    }
}

void Grade_OnEvent20(COURT_ACTOR* player) { Grade_AddEventFor(player, GRADE_EVENT_20); }
void Grade_OnEvent32(COURT_ACTOR* player) { Grade_AddEventFor(player, GRADE_EVENT_32); }
void Grade_OnEvent33(COURT_ACTOR* player) { Grade_AddEventFor(player, GRADE_EVENT_33); }

void Grade_CheckLongPossession()
{
    TEAM_AI_RECORD* offence = g_grade.offence;
    // The game clock runs down, so a possession begun at 700 seconds has lasted 20 by 680 and
    // counts as long.
    if (offence != nullptr && g_grade.possessionClock - Game_GetGameClock() >= kLongPossession) {
        int32_t n = PlayersPerSide();
        for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = Next(a)) {
            int32_t s = SlotOf(a);
            if (s < 0 || s >= n || Grade_GetControllerIndex(a) < 0) continue;
            // Misplacement takes precedence over the reward, and a player marked as crowded gets
            // neither a reward nor a further loss here.
            if (g_grade.misplacedTime[s] > kRepeatWindow) {
                AddWithClutch(a, GRADE_MISPLACED, -1);
            } else if (!g_grade.crowded[s]) {
                AddWithClutch(a, GRADE_LONG_POSSESSION, 1);
            }
        }
    }
    // Cleared even after a short possession, so a later shot does not judge the same misplaced
    // time again.
    std::memset(g_grade.misplacedTime, 0, sizeof(g_grade.misplacedTime));
}

void Grade_EndPossession()
{
    EvaluatePossession(g_grade.offence);
    // A step of 0 adds no hold time, but it still judges the previous holder if the ball has left
    // him.
    UpdateBallStopping(0.0f);
}

void Grade_OnPeriodOver() { Grade_EndPossession(); }

void Grade_Update(float dt)
{
    if (Game_GetPhase() != PHASE_LIVE) {
        g_grade.deflector = g_grade.trapper = nullptr;
        return;
    }
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    g_grade.possessionChanged = offence != g_grade.offence;
    if (g_grade.possessionChanged) {
        g_grade.firstPossession = g_grade.offence == nullptr;
        // The old possession has to be judged before g_grade.offence is overwritten, because the
        // lists of both teams are reached through it. At the first possession there is nothing to
        // judge.
        if (!g_grade.firstPossession) EvaluatePossession(g_grade.offence);
        g_grade.offence = offence;
        g_grade.possessionClock = Game_GetGameClock();
        std::memset(g_grade.misplacedTime, 0, sizeof(g_grade.misplacedTime));
        g_grade.floorBalanceDone = 0;
        // Pays the box-outs that no rebound has settled yet.
        Grade_CreditBoxOuts();
        g_grade.deflector = g_grade.trapper = nullptr;
        g_grade.watchDefenders[0] = g_grade.watchDefenders[1] = g_grade.watchHandler = nullptr;
    }
    if (offence != nullptr) {
        UpdateMisplaced(dt);
        UpdateCrowding(dt);
        UpdateHelpDefence(dt);
        UpdateFloorBalance();
    }
    UpdateBallStopping(dt);
    BALL_RECORD* ball = Ball_GetGameBall();
    // Deflection and trap notes last only while the ball is in state 7, so they cannot be paid for
    // a steal in a later play.
    if (ball == nullptr || Ball_GetState(ball) != 7) g_grade.deflector = g_grade.trapper = nullptr;
}

// ---- Notes ----

void Grade_NoteBoxOut(COURT_ACTOR* defender, float value)
{
    int32_t s = SlotOf(defender);
    if (s < 0 || defender->team == nullptr || defender->team != Game_GetState()->defence) return;
    // Each slot holds one record, so a repeated note replaces the earlier one and brings no extra
    // credit.
    g_grade.boxOuts[s] = {defender, value};
}

void Grade_ClearBoxOut(COURT_ACTOR* defender)
{
    int32_t s = SlotOf(defender);
    // The actor is compared because the slot is only a team number, which a player of the other
    // team can share.
    if (s >= 0 && g_grade.boxOuts[s].actor == defender) g_grade.boxOuts[s] = {nullptr, 0.0f};
}

void Grade_NoteDeflector(COURT_ACTOR* defender) { g_grade.deflector = defender; }
COURT_ACTOR* Grade_GetDeflector() { return g_grade.deflector; }
void Grade_ClearDeflector() { g_grade.deflector = nullptr; }
void Grade_NoteTrapper(COURT_ACTOR* defender) { g_grade.trapper = defender; }
COURT_ACTOR* Grade_GetTrapper() { return g_grade.trapper; }
void Grade_ClearTrapper() { g_grade.trapper = nullptr; }

void Grade_NotePassTarget(COURT_ACTOR* receiver)
{
    g_grade.passTarget = receiver;
    g_grade.passTargetTime = Game_GetTimeLeftInRegulation();
}

void Grade_ClearPassTarget()
{
    g_grade.passTarget = nullptr;
    // This makes the elapsed time in Grade_OnShootingFoul far larger than its window.
    g_grade.passTargetTime = FLT_MAX;
}

void Grade_NoteTurnoverWatch(COURT_ACTOR* a, COURT_ACTOR* b, COURT_ACTOR* handler)
{
    g_grade.watchDefenders[0] = a;
    g_grade.watchDefenders[1] = b;
    g_grade.watchHandler = handler;
    g_grade.watchTime = Gameplay_GetTime();
}

// ---- Tests ----

int32_t Grade_InGoodShotBand(int32_t shotClass, float chance)
{
    // The good and bad bands leave a gap: in class 2 a chance of 0.45 is neither, and in class 3
    // the same holds for 0.3.
    return (shotClass == 2 && chance >= 0.5f) || (shotClass == 3 && chance >= 0.333f);
}

int32_t Grade_InBadShotBand(int32_t shotClass, float chance)
{
    return (shotClass == 2 && chance <= 0.4f) || (shotClass == 3 && chance <= 0.2667f);
}

int32_t Grade_IsInGradeZone(int32_t direction, float x, float z)
{
    // With a direction of -1, a point at z -1363.98 becomes 1363.98, the z used for the first
    // zone, so one set of zones serves both baskets.
    z *= static_cast<float>(direction);
    for (const GRADE_ZONE& g : g_grade.zones) {
        float dx = x - g.x, dz = z - g.z;
        if (g.ellipse) {
            // Half sizes of 0 would divide by zero, so such an ellipse contains no point.
            if (g.halfX > 0.0f && g.halfZ > 0.0f &&
                (dx * dx) / (g.halfX * g.halfX) + (dz * dz) / (g.halfZ * g.halfZ) <= 1.0f) {
                return 1;
            }
        } else if (std::fabs(dx) <= g.halfX && std::fabs(dz) <= g.halfZ) {
            return 1;
        }
    }
    return 0;
}

// Period 2 ends the half, and periods from 4 on can end the game. The ends of periods 1 and 3 do
// not count.
int32_t Grade_IsEndOfHalfOrGame(int32_t period, float clock) { return (period == 2 || period > 3) && clock < kEndSeconds; }

int32_t Grade_CourtSide(const COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetFloorPosition(actor, &p);
    // The middle band returns 0 and includes both of its edges.
    return p.x > kCourtSideX ? 1 : (p.x < -kCourtSideX ? -1 : 0);
}

uint32_t Grade_ControllerColor(int32_t controller, uint32_t alpha)
{
    uint32_t rgb = controller < 0 ? 0x808080u : (GameSettings_GetControllerColor(controller) & 0xFFFFFFu);
    // Only the low 8 bits of alpha survive the shift. An alpha of 0x80 for a negative controller
    // gives 0x80808080.
    return (alpha << 24) | rgb;
}
